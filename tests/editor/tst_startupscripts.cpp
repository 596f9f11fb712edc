/*
 * Checks that scripts named on the command line which cannot be opened each produce one error
 * message, and that a plain script named after them still opens. Each data row gives the kind of
 * file to make, a message template whose %1 becomes the printable file name, and whether the bad
 * file still gets a tab. The test makes the bad file and copies an example script beside it. It
 * opens both through OpenCommandLineScripts, then reads the messages collected by TScriptedUi and
 * the tabs of the window's script tab widget.
 */
#include "editor/MainWindow.h"
#include "editor/ObjectNames.h"
#include "editor/ReopenDialog.h"
#include "editor/StartupScripts.h"
#include "platform/NativeFileName.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class TstStartupScripts : public QObject {
    Q_OBJECT
private slots:
    void scriptsThatCannotBeOpenedSaySo_data();
    void scriptsThatCannotBeOpenedSaySo();
};

// Each is named on the command line before a script that opens. A name that is not valid UTF-8 would open but
// could never be saved back: it gets no tab. A device or a pipe is refused with the command line's message.
void TstStartupScripts::scriptsThatCannotBeOpenedSaySo_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("givenATab");
    QTest::newRow("name not UTF-8") << "latin1"
                                    << "Cannot open \"%1\" in the editor: the file name is not valid UTF-8, so the "
                                       "script could not be saved back to it. Rename the file, or run it with "
                                       "brindlework run."
                                    << false;
    QTest::newRow("endless device") << "/dev/zero"
                                    << "Cannot open \"%1\": not a regular file" << true;
    QTest::newRow("pipe without a writer") << "fifo"
                                           << "Cannot open \"%1\": not a regular file" << true;
}

void TstStartupScripts::scriptsThatCannotBeOpenedSaySo() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(bool, givenATab);
    QTemporaryDir dir, listFolder;
    const QString example = QStringLiteral(BW_EXAMPLES_DIR "/hello.bwk");
    // The name is joined from native-encoded bytes, so the raw byte in it reaches the file system
    // unchanged rather than being re-encoded from a QString.
    QString script = FileNameFromNative(QFile::encodeName(dir.path()) + "/caf\xE9.bwk");
    // Only the "latin1" row copies the example through the shell; the device and pipe rows get
    // their file from MakeFileOfKind. Either way, an empty path means the file could not be made,
    // and the row is skipped.
    if (kind != u"latin1")
        script = MakeFileOfKind(dir.path(), kind);
    else if (!CopyThroughShell(example, script))
        script.clear();
    if (script.isEmpty())
        QSKIP("cannot make such a file here");
    const QString plain = dir.filePath(QStringLiteral("hello.bwk"));
    QVERIFY(QFile::copy(example, plain));
    TScriptedUi dialogs;
    TMainWindow window;
    // Keeps the reopen dialog's list folder inside a temporary directory, which is removed when
    // the test ends.
    window.ReopenDialog().SetListFolder(listFolder.path());

    OpenCommandLineScripts(window, {script, plain});

    // Exactly one message is expected, so opening the plain script must not report anything.
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Messages[0].Kind, TMessageKind::Error);
    QCOMPARE(dialogs.Messages[0].Text, message.arg(PrintableFileName(script)));
    const auto* tabs = window.findChild<QTabWidget*>(ObjectNames::ScriptTabs);
    QVERIFY(tabs);
    // The last tab must be the plain script, which shows that opening went on past the failed one.
    QCOMPARE(tabs->tabText(tabs->count() - 1), QStringLiteral("hello"));
    // Only the UTF-8 row checks that no tab was added. The rows that do get a tab do not check the
    // count.
    if (!givenATab)
        QCOMPARE(tabs->count(), 1);
}

QTEST_MAIN(TstStartupScripts)
#include "tst_startupscripts.moc"
