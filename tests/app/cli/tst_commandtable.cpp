/*
 * Checks how the command-line front end decides whether an argument list belongs to it or holds
 * script names for the editor, and that the command table, the help text and the dispatcher agree
 * with one another. The data-driven test feeds argument lists to IsCommandLine. The other test
 * walks Commands(): it matches each synopsis and option description against HelpText(), looks up
 * each name with FindCommand, and runs each name through RunCommandLine with buffered output.
 */
#include "app/cli/CommandLine.h"
#include "app/cli/CommandTable.h"

#include <QBuffer>
#include <QTest>

class TstCommandTable : public QObject {
    Q_OBJECT
private slots:
    void argumentsGoToTheCommandLineOrTheEditor_data();
    void argumentsGoToTheCommandLineOrTheEditor();
    void everyCommandIsListedAndRun();
};

void TstCommandTable::argumentsGoToTheCommandLineOrTheEditor_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("commandLine");
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("scripts") << QStringList{"a.bwk", "b.bwk"} << false;
    // "Run" is taken as a script name, so a command is recognised only when written in the letters
    // the table uses.
    QTest::newRow("a script named like a command in other letters") << QStringList{"Run"} << false;
    QTest::newRow("a command") << QStringList{"show", "a.bwk"} << true;
    QTest::newRow("short help") << QStringList{"-h"} << true;
    QTest::newRow("an unknown option, for the command line to refuse") << QStringList{"--nothing"} << true;
}

void TstCommandTable::argumentsGoToTheCommandLineOrTheEditor() {
    QFETCH(QStringList, arguments);
    QTEST(IsCommandLine(arguments), "commandLine");
}

// Each command is reached by each of its names and shown by --help with its synopsis and described options.
void TstCommandTable::everyCommandIsListedAndRun() {
    const QString help = HelpText();
    for (const TCommand& command : Commands()) {
        QVERIFY2(help.contains(command.Synopsis), qPrintable(command.Name()));
        for (const QCommandLineOption& option : command.Options)
            QVERIFY(option.description().isEmpty() || help.contains(option.description().section(u'\n', 0, 0)));
        for (const QString& name : command.Names) {
            QVERIFY(IsCommandLine({name}));
            // Comparing addresses shows that every name of a command resolves to that same table
            // entry, not to a copy or a sibling.
            QCOMPARE(FindCommand(name), &command);
            QBuffer out, err;
            out.open(QIODevice::WriteOnly);
            err.open(QIODevice::WriteOnly);
            // An option that no command accepts is passed, and the outcome is otherwise ignored:
            // the only check is that err does not report an unknown command, which shows the name
            // was dispatched.
            RunCommandLine({name, QStringLiteral("--no-such-option")}, out, err);
            QVERIFY2(!err.data().contains("unknown command"), err.data().constData());
        }
    }
}

QTEST_GUILESS_MAIN(TstCommandTable)
#include "tst_commandtable.moc"
