/*
 * Walks the command-line script names in order. Each name Qt can open is opened in a tab of the
 * main window; each other name gets an error box, and the loop goes on to the rest.
 */
#include "editor/StartupScripts.h"

#include "editor/MainWindow.h"
#include "engine/UiServices.h"
#include "platform/NativeFileName.h"

void OpenCommandLineScripts(TMainWindow& window, const QStringList& scripts) {
    for (const QString& script : scripts) {
        const QString path = AbsoluteFileName(script);
        // The check uses the name as given, while the window and the message get the absolute
        // path.
        if (QtCanOpen(script)) {
            window.OpenDocument(path);
            continue;
        }
        TheUiServices().ShowMessage(
            TMessageKind::Error,
            QStringLiteral("Cannot open \"%1\" in the editor: the file name is not valid UTF-8, so the script could "
                           "not be saved back to it. Rename the file, or run it with brindlework run.")
                .arg(PrintableFileName(path)));
    }
}
