#include "app/cli/CommandLine.h"

#include "app/cli/CommandMessages.h"
#include "app/cli/CommandOutputs.h"
#include "app/cli/CommandTable.h"
#include "core/MessageText.h"
#include "platform/Display.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

namespace {

int RunCommand(const QStringList& arguments, TCommandOutputs& outputs) {
    const QString name = arguments.value(0);
    const TCommand* command = FindCommand(name);
    if (!command)
        return UsageError(outputs.Err(), name.isEmpty() ? QStringLiteral("no command given")
                                                        : QStringLiteral("unknown command %1").arg(Quoted(name)));
    QCommandLineParser parser;
    const QString problem = ParseArguments(*command, arguments.mid(1), parser);
    if (!problem.isEmpty())
        return UsageError(outputs.Err(), problem);
    return command->Run(parser, outputs);
}

int RunWithStandardStreams(const QStringList& arguments) {
    QFile out, err;
    // Unbuffered here leaves the buffering to the C library: line by line on a terminal, in blocks into
    // files and pipes (flushed by the run every quarter second and at the end). Standard output is closed at the
    // end, so that a failure of its last write is noticed.
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return RunCommandLine(arguments, out, err);
}

} // namespace

int RunCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    TCommandOutputs outputs(out, err);
    const int exit = RunCommand(arguments, outputs);
    return outputs.Finish() ? exit : kUnwritten;
}

bool IsCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty())
        return false;
    const QString& first = arguments.constFirst();
    return first.startsWith(u'-') || FindCommand(first);
}

// A command on Qt Gui's application that finds no display draws offscreen.
int RunCommandLineProgram(int argc, char** argv, const QStringList& arguments) {
    const TCommand* command = FindCommand(arguments.value(0));
    if (command && command->Application == TApplication::Gui) {
        if (!HasDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return RunWithStandardStreams(arguments);
    }
    QCoreApplication app(argc, argv);
    return RunWithStandardStreams(arguments);
}
