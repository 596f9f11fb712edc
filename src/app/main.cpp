#include "actions/AllActions.h"
#include "app/cli/CommandLine.h"
#include "editor/MainWindow.h"
#include "editor/QtUiServices.h"
#include "editor/StartupScripts.h"
#include "platform/NativeFileName.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

const QStringList kCommands{QStringLiteral("run"), QStringLiteral("actions"), QStringLiteral("show"),
                            QStringLiteral("print")};

void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("brindlework"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BW_VERSION));
}

// No arguments, or script paths, open the editor; a command or an option (--help, --version, ...) belongs to
// the command line.
bool OpensEditor(const QStringList& arguments) {
    if (arguments.isEmpty())
        return true;
    const QString& first = arguments.constFirst();
    return !first.startsWith(u'-') && !kCommands.contains(first);
}

// The X11 and Wayland platforms need a display server; any other platform chosen explicitly is Qt's to judge.
bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool needsServer = platform.isEmpty() || platform.startsWith(u"xcb") || platform.startsWith(u"wayland");
    return !needsServer || !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

int RunEditor(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs("brindlework: no display to open the editor on; see --help\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    NameApplication();
    TQtUiServices dialogs;
    const TUiServicesScope useDialogs(dialogs);
    TMainform form;
    OpenCommandLineScripts(form, CommandLineArguments(argc, argv)); // without Qt's own options, taken by app
    form.show();
    return app.exec();
}

int RunWithStandardStreams(const QStringList& arguments) {
    NameApplication();
    QFile out, err;
    // Unbuffered here leaves the buffering to the C library: line by line on a terminal, in blocks into
    // files and pipes (flushed by the run every quarter second and at the end). Standard output is closed at the
    // end, so that a failure of its last write is noticed.
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return RunCommandLine(arguments, out, err);
}

int RunCommand(int argc, char** argv, const QStringList& arguments) {
    QCoreApplication app(argc, argv);
    return RunWithStandardStreams(arguments);
}

// Laying out a printout needs fonts, so a QGuiApplication; without a display it draws offscreen.
int RunPrintCommand(int argc, char** argv, const QStringList& arguments) {
    if (!HasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunWithStandardStreams(arguments);
}

} // namespace

int main(int argc, char** argv) {
    RegisterAllActions();
    const QStringList arguments = CommandLineArguments(argc, argv);
    if (OpensEditor(arguments))
        return RunEditor(argc, argv);
    if (arguments.constFirst() == u"print")
        return RunPrintCommand(argc, argv, arguments);
    return RunCommand(argc, argv, arguments);
}
