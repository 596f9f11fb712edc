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
    out.open(stdout, QIODevice::WriteOnly); // flushed by the run as it goes and at the end
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return RunCommandLine(arguments.isEmpty() ? QStringList{QStringLiteral("--help")} : arguments, out, err);
}
