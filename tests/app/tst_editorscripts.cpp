/*
 * Checks that opening scripts from the command line reports a file whose name is not valid UTF-8,
 * instead of opening it, while still opening the other files in the same list. The odd file is
 * made with CopyThroughShell, and the test is skipped where that fails. A TScriptedUi collects the
 * messages shown, and the main form's tab widget shows which scripts were opened.
 */
#include "EditorScripts.h"
#include "MainForm.h"
#include "NativeFileName.h"
#include "ScriptedUi.h"
#include "TestSupport.h"
#include "uReopen.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class TstEditorScripts : public QObject {
    Q_OBJECT
private slots:
    void nameThatIsNotUtf8IsRefusedPlainly();
};

// The editor could read such a file but never save it back: it says why instead of opening an empty tab.
void TstEditorScripts::nameThatIsNotUtf8IsRefusedPlainly() {
    QTemporaryDir dir, listFolder;
    const QString example = QStringLiteral(BW_EXAMPLES_DIR "/hello.bwk");
    // The name is built as native bytes that include a byte which is not valid UTF-8 on its own,
    // then turned into a QString by FileNameFromNative.
    const QString latin1 = FileNameFromNative(QFile::encodeName(dir.path()) + "/caf\xE9.bwk");
    if (!CopyThroughShell(example, latin1))
        QSKIP("needs /bin/sh to make a file whose name is not UTF-8");
    const QString plain = dir.filePath(QStringLiteral("hello.bwk"));
    QVERIFY(QFile::copy(example, plain));
    TScriptedUi dialogs;
    TMainform form;
    // The reopen list is given its own empty temporary folder for this test.
    form.ReopenDialog().SetListFolder(listFolder.path());

    OpenCommandLineScripts(form, {latin1, plain});

    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Messages[0].Kind, TMessageKind::Error);
    // The bad byte appears escaped as \xE9 in the message, so the text stays printable while still
    // naming the file.
    QCOMPARE(dialogs.Messages[0].Text,
             QStringLiteral("Cannot open \"%1/caf\\xE9.bwk\" in the editor: the file name is not valid UTF-8, so the "
                            "script could not be saved back to it. Rename the file, or run it with brindlework run.")
                 .arg(dir.path()));
    const auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QVERIFY(tabs);
    // Only the valid file gets a tab, and its title is the base name without the .bwk suffix.
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("hello"));
}

QTEST_MAIN(TstEditorScripts)
#include "tst_editorscripts.moc"
