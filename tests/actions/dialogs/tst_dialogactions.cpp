/*
 * Checks that the message-box action expands variable references in its text, writes one output
 * line quoting the expanded text, shows exactly one information message with that text, and leaves
 * its Msg property as typed. The data rows cover plain text, a resolved reference, an unresolved
 * one and an empty message; the shown messages are read back from TScriptedUi's Messages.
 */
#include "actions/dialogs/MessageBox.h"
#include "engine/VariableManager.h"

#include "support/ScriptedUi.h"
#include "support/TestSupport.h"

#include <QTest>

class TstDialogActions : public QObject {
    Q_OBJECT
private slots:
    // Runs before every data row, so only the "who" variable set in the test exists during a run.
    void init() { TheVariableManager().Clear(); }
    void messageBoxShowsTheExpandedText_data();
    void messageBoxShowsTheExpandedText();
};

void TstDialogActions::messageBoxShowsTheExpandedText_data() {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Hello"
                           << "Hello";
    QTest::newRow("reference") << "Hello, %who%!"
                               << "Hello, World!";
    // A reference to a variable that does not exist expands to nothing, leaving only the text
    // around it.
    QTest::newRow("unresolved reference dropped") << "<%nobody%>"
                                                  << "<>";
    QTest::newRow("empty") << ""
                           << "";
}

// The line goes out before the box shows, so a watcher sees what the run waits for.
void TstDialogActions::messageBoxShowsTheExpandedText() {
    QFETCH(QString, msg);
    QFETCH(QString, shown);
    // Set for every row; only the reference row uses it.
    TheVariableManager().SetValue(QStringLiteral("who"), QStringLiteral("World"));
    TScriptedUi ui;
    TPanes panes;
    TMsgDialog action;
    AttachPanes(action, panes);
    action.Msg = msg;
    QVERIFY(action.Execute());
    QCOMPARE(panes.Output.Lines(), QStringList{"MessageBox: \"" + shown + '"'});
    QCOMPARE(ui.Messages.size(), 1);
    QCOMPARE(ui.Messages.first().Text, shown);
    QVERIFY(ui.Messages.first().Kind == TMessageKind::Information);
    // Expansion does not write back into Msg, so the action keeps the text as typed.
    QCOMPARE(action.Msg, msg);
}

// Runs the tests with a core application, without a GUI.
QTEST_GUILESS_MAIN(TstDialogActions)
#include "tst_dialogactions.moc"
