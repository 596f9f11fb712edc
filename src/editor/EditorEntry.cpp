/*
 * Starts the editor as a Qt application: it stops early without a display, installs Qt-based
 * dialog services, opens any scripts named on the command line and runs the event loop.
 */
#include "editor/EditorEntry.h"

#include "editor/MainWindow.h"
#include "editor/QtUiServices.h"
#include "editor/StartupScripts.h"
#include "platform/Display.h"
#include "platform/NativeFileName.h"

#include <QApplication>

#include <cstdio>

int RunEditor(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs("brindlework: no display to open the editor on; see --help\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    TQtUiServices dialogs;
    const TUiServicesScope useDialogs(dialogs);
    // Declared after the services scope, so the window is destroyed before it.
    TMainWindow window;
    OpenCommandLineScripts(window, CommandLineArguments(argc, argv)); // without Qt's own options, taken by app
    window.show();
    return app.exec();
}
