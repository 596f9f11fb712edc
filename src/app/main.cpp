#include "actions/AllActions.h"
#include "app/cli/CommandLine.h"
#include "editor/EditorEntry.h"
#include "platform/NativeFileName.h"

#include <QCoreApplication>

// A command or an option runs the command line; no arguments, or script paths, open the editor.
int main(int argc, char** argv) {
    RegisterAllActions();
    QCoreApplication::setApplicationName(QStringLiteral("brindlework"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BW_VERSION));
    const QStringList arguments = CommandLineArguments(argc, argv);
    if (IsCommandLine(arguments))
        return RunCommandLineProgram(argc, argv, arguments);
    return RunEditor(argc, argv);
}
