#include "Cli.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brindlework"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BW_VERSION));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QFile out, err;
    // Unbuffered here leaves the buffering to the C library: line by line on a terminal, in blocks into
    // files and pipes (flushed by the run every quarter second and at the end).
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return RunCommandLine(arguments.isEmpty() ? QStringList{QStringLiteral("--help")} : arguments, out, err);
}
