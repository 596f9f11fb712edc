/*
 * Tests for TScriptRunner. Each test builds a job table with TScriptBuilder and runs it, either
 * whole through TRun or one selected row through RunSelectedAction. It then compares the Output,
 * Log and Errors pane lines, each row's Status, the run outcome and the requested tab switches.
 * Times in Output and Log lines are masked so the expectations do not depend on the clock.
 * Variables are cleared before each test function but not between runs inside one, so two runs in
 * a test share them. TStopAction finds the runner through a static pointer that is set only while
 * RunScript runs.
 */
#include "actions/AllActions.h"
#include "actions/flow/Comment.h"
#include "editcore/ScriptBuilder.h"
#include "engine/JobTable.h"
#include "engine/ScriptRunner.h"
#include "engine/VariableManager.h"
#include "support/TestActions.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Pane lines with every time of day replaced by "T".
QStringList Masked(const QStringList& lines) {
    // Matches H:MM:SS or HH:MM:SS with an optional AM/PM suffix, with or without a space before
    // it, so "Started: 9:05:03 PM" becomes "Started: T". It is static, so the pattern is compiled
    // once for all calls.
    static const QRegularExpression time(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}( ?[AaPp][Mm])?"));
    QStringList masked;
    // The line is taken by value because QString::replace changes the string in place; the
    // caller's list stays untouched.
    for (QString line : lines)
        masked.append(line.replace(time, QStringLiteral("T")));
    return masked;
}

// Collects the Status field of every record in position order through ViewRow, as strings. Rows
// that never get a status, such as comments, compare as "".
QStringList Statuses(const TJobTable& table) {
    QStringList statuses;
    for (int pos = 0; pos < table.RecordCount(); ++pos)
        statuses.append(table.ViewRow(pos)[size_t(table.F().Status)].toString());
    return statuses;
}

// Appends a TFailAction row with name "Fail" and summary "fails"; the summary is what appears in
// brackets in log lines. With thrown set, the action throws instead of reporting failure, and that
// ends the run even when the row continues on error.
TScriptBuilder& Fail(TScriptBuilder& script, const QString& error, bool thrown = false) {
    TFailAction action;
    action.Error = error;
    action.Throw = thrown;
    return script.Action(QStringLiteral("Fail"), QStringLiteral("fails"), action);
}

// Appends a TCountAction row named "Count". In these tests a limit of 3 yields the output lines
// "Count: 1" to "Count: 3" before the loop is left.
TScriptBuilder& Count(TScriptBuilder& script, int limit) {
    TCountAction action;
    action.Limit = limit;
    return script.Action(QStringLiteral("Count"), QStringLiteral("count"), action);
}

// Runs the whole script into fresh panes.
struct TRun {
    // Fresh output, log and error panes for this run only.
    TPanes Panes;
    // Result of RunScript, which the tests compare against Completed, Halted, Terminated or
    // Stopped.
    TRunOutcome Outcome;
    // Every TabRequested signal in emission order, for example Output at the start and Errors
    // after a failure.
    QList<TPaneTab> Tabs;

    // The run happens in the constructor, so a const TRun already holds finished results. The
    // runner is local, which means nothing can reach it after the constructor returns.
    explicit TRun(TJobTable& table) {
        TScriptRunner runner(table, Panes.Output, Panes.Log, Panes.Errors);
        QObject::connect(&runner, &TScriptRunner::TabRequested, [this](TPaneTab tab) { Tabs.append(tab); });
        // TStopAction reaches the runner only through this static. It is reset right after the run
        // so it never points at the destroyed local runner.
        TStopAction::Runner = &runner;
        Outcome = runner.RunScript();
        TStopAction::Runner = nullptr;
    }
    QStringList Output() const { return Masked(Panes.Output.Lines()); }
    QStringList Log() const { return Masked(Panes.Log.Lines()); }
    // Error lines carry no time in these tests, so they are returned unmasked.
    QStringList Errors() const { return Panes.Errors.Lines(); }
};

} // namespace

class TstRunner : public QObject {
    Q_OBJECT
private slots:
    // Registers the real and the test action classes once for the whole test case, so class names
    // stored in rows can be resolved.
    void initTestCase() {
        RegisterAllActions();
        RegisterTestActions();
    }
    // Runs before every test function and data row, so Counter, Again and the other variables
    // start empty in each one.
    void init() { TheVariableManager().Clear(); }
    void emptyScriptWritesStartAndEnd();
    void disabledRowsAreSkippedWithoutLogLines();
    void clearOutputKeepsOnlyLaterLines();
    void terminateEndsWithoutCompletedLine();
    void failedRowHaltsUnlessContinue_data();
    void failedRowHaltsUnlessContinue();
    void statusesAndLogLinesOfSuccessfulRows();
    void jumpForwardSkipsRows();
    void jumpBackwardLoops();
    void jumpTargetsFirstMatchingSectionInAnyCase();
    void jumpToMissingSectionFailsTheRun();
    void rowsThatCannotBeRunFailWithTheirReason_data();
    void rowsThatCannotBeRunFailWithTheirReason();
    void stopEndsTheRunBetweenRows();
    void variablesOutliveARun();
    void singleRowRun_data();
    void singleRowRun();
    void documentTextInRunnerLinesIsEscaped_data();
    void documentTextInRunnerLinesIsEscaped();
};

// With no rows the runner still writes Started and Completed, writes no log line and requests only
// the Output tab.
void TstRunner::emptyScriptWritesStartAndEnd() {
    TScriptBuilder script;
    const TRun run(script.Table());
    QCOMPARE(run.Outcome, TRunOutcome::Completed);
    QCOMPARE(run.Output(), QStringList({"Started: T", "Completed: T"}));
    QVERIFY(run.Log().isEmpty());
    QCOMPARE(run.Tabs, QList<TPaneTab>({TPaneTab::Output}));
}

void TstRunner::disabledRowsAreSkippedWithoutLogLines() {
    TScriptBuilder script;
    // Disabled applies to the row added just before it, so both Output and Terminate are disabled.
    // The skipped Terminate does not end the run, and the Completed line still appears.
    script.Output(QStringLiteral("a")).Disabled().Terminate().Disabled();
    const TRun run(script.Table());
    QCOMPARE(Statuses(script.Table()), QStringList({"Skipped", "Skipped"}));
    QVERIFY(run.Log().isEmpty());
    QCOMPARE(run.Output(), QStringList({"Started: T", "Completed: T"}));
}

void TstRunner::clearOutputKeepsOnlyLaterLines() {
    TScriptBuilder script;
    script.Output(QStringLiteral("a")).ClearOutput().Output(QStringLiteral("b"));
    const TRun run(script.Table());
    // ClearOutput removes the Started line and "a" along with everything else, so only lines
    // written after it remain.
    QCOMPARE(run.Output(), QStringList({"OutputMessage: b", "Completed: T"}));
    // Log index 1 is the ClearOutput row's own line, which carries that row's name exactly as the
    // runner writes it.
    QCOMPARE(run.Log().at(1), QStringLiteral("T>ClearOuput\tSuccess "));
    QCOMPARE(Statuses(script.Table()), QStringList({"Success", "Success", "Success"}));
}

void TstRunner::terminateEndsWithoutCompletedLine() {
    TScriptBuilder script;
    script.Output(QStringLiteral("a")).Terminate().Output(QStringLiteral("never"));
    const TRun run(script.Table());
    QCOMPARE(run.Outcome, TRunOutcome::Terminated);
    // Terminate writes its own line in place of Completed. The row after it is never reached and
    // so keeps its Ready status.
    QCOMPARE(run.Output(), QStringList({"Started: T", "OutputMessage: a", "Terminate"}));
    QCOMPARE(run.Log().last(), QStringLiteral("T>Terminate\tSuccess "));
    QCOMPARE(Statuses(script.Table()), QStringList({"Success", "Success", "Ready"}));
}

void TstRunner::failedRowHaltsUnlessContinue_data() {
    QTest::addColumn<bool>("continueOnError");
    QTest::addColumn<QString>("error");
    // Rows: halting on failure, continuing past it, and halting with an empty reason that must add
    // no second error line.
    QTest::newRow("halt") << false << "disk full";
    QTest::newRow("continue") << true << "disk full";
    QTest::newRow("halt, no reason") << false << "";
}

void TstRunner::failedRowHaltsUnlessContinue() {
    QFETCH(bool, continueOnError);
    QFETCH(QString, error);
    TScriptBuilder script;
    Fail(script, error);
    if (continueOnError)
        script.ContinueOnError();
    script.Output(QStringLiteral("after"));
    const TRun run(script.Table());
    QCOMPARE(run.Outcome, continueOnError ? TRunOutcome::Completed : TRunOutcome::Halted);
    // The log pads the class name to 15 characters and the status to 8 before each TAB. For
    // example "TFailAction" has 11 letters plus 4 spaces, and "FAILED" is followed by 2 spaces.
    QCOMPARE(run.Log().first(), QStringLiteral("T>TFailAction    \tFAILED  \t[fails]"));
    QStringList errors{QStringLiteral("FAILED - Action: TFailAction    ")};
    if (!error.isEmpty())
        errors.append(error);
    QCOMPARE(run.Errors(), errors);
    QCOMPARE(run.Tabs.last(), TPaneTab::Errors);
    // When the run halts, the row after the failure is never run and stays Ready; with continue it
    // runs and succeeds.
    QCOMPARE(Statuses(script.Table()), QStringList({"Failed", continueOnError ? "Success" : "Ready"}));
    // A halted run still ends its output with the Completed line, the same as a run that
    // continues.
    QCOMPARE(run.Output().last(), QStringLiteral("Completed: T"));
    // The runner must leave the table in Browse state, not in the middle of an edit.
    QCOMPARE(script.Table().State(), TMemTable::TState::Browse);
}

void TstRunner::statusesAndLogLinesOfSuccessfulRows() {
    TScriptBuilder script;
    script.Note(QStringLiteral("note")).Section(QStringLiteral("s")).Output(QStringLiteral("hi %x%"));
    const TRun run(script.Table());
    // The comment row logs Success, but its Status column stays empty.
    QCOMPARE(Statuses(script.Table()), QStringList({"", "Success", "Success"}));
    // The section summary is shown in angle brackets. The undefined %x% is kept as it is in the
    // log summary, but in the Output line it expands to nothing.
    QCOMPARE(run.Log(), QStringList({"T>TComment       \tSuccess \t[note]", "T>TSection       \tSuccess \t[<s>]",
                                     "T>TOutputMessage \tSuccess \t[hi %x% ]"}));
    // Index 1 follows the Started line. The text keeps the trailing space that was left in front
    // of the expanded %x%.
    QCOMPARE(run.Output().at(1), QStringLiteral("OutputMessage: hi "));
}

void TstRunner::jumpForwardSkipsRows() {
    TScriptBuilder script;
    script.JumpIfEqual(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("end"))
        .Output(QStringLiteral("skipped"))
        .Section(QStringLiteral("end"))
        .Output(QStringLiteral("done"));
    const TRun run(script.Table());
    // A taken jump writes its condition line and a completion line naming the section. The row it
    // jumps over never runs and keeps Ready.
    QCOMPARE(run.Output(), QStringList({"Started: T", "JumpEquals: If \"a\" equals \"a\" Jump to <end>",
                                        "JumpEquals --> <end> Completed", "OutputMessage: done", "Completed: T"}));
    QCOMPARE(Statuses(script.Table()), QStringList({"Success", "Ready", "Success", "Success"}));
    // The jump's log line carries the jump's class with the section row's summary.
    QCOMPARE(run.Log().first(), QStringLiteral("T>TJumpIfEqual   \tSuccess \t[<end>]"));
}

void TstRunner::jumpBackwardLoops() {
    TScriptBuilder script;
    script.Section(QStringLiteral("top"));
    // Loop: Count runs, and the jump goes back to "top" while %Again% equals "yes". After the
    // third count the jump is not taken, and the run falls through to the last Output.
    Count(script, 3).JumpIfEqual(QStringLiteral("%Again%"), QStringLiteral("yes"), QStringLiteral("top"));
    script.Output(QStringLiteral("left the loop"));
    const TRun run(script.Table());
    const QStringList counts = run.Output().filter(QStringLiteral("Count"));
    QCOMPARE(counts, QStringList({"Count: 1", "Count: 2", "Count: 3"}));
    QVERIFY(run.Output().contains(QStringLiteral("JumpEquals SKIPPED")));
    // Every row ends as Success, including the jump whose last evaluation skipped.
    QCOMPARE(Statuses(script.Table()), QStringList({"Success", "Success", "Success", "Success"}));
}

void TstRunner::jumpTargetsFirstMatchingSectionInAnyCase() {
    TScriptBuilder script;
    // The target "END" matches the section "end" regardless of case, and the first match is taken
    // even though that section is disabled. Running then resumes after it, so "after" and the
    // later section also run.
    script.JumpIfEqual(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("END"))
        .Output(QStringLiteral("skipped"))
        .Section(QStringLiteral("end"))
        .Disabled()
        .Output(QStringLiteral("after"))
        .Section(QStringLiteral("End"))
        .Output(QStringLiteral("last"));
    const TRun run(script.Table());
    QCOMPARE(run.Output().filter(QStringLiteral("OutputMessage")),
             QStringList({"OutputMessage: after", "OutputMessage: last"}));
    // The disabled section that served as the jump target ends as Success rather than Skipped.
    QCOMPARE(Statuses(script.Table()), QStringList({"Success", "Ready", "Success", "Success", "Success", "Success"}));
}

void TstRunner::jumpToMissingSectionFailsTheRun() {
    TScriptBuilder script;
    script.JumpIfEqual(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("gone"))
        .Output(QStringLiteral("never"));
    const TRun run(script.Table());
    QCOMPARE(run.Outcome, TRunOutcome::Halted);
    // The output names the missing section, the jump row fails, and the run halts before "never".
    QVERIFY(run.Output().contains(QStringLiteral("JumpEquals section <gone> not found!")));
    QCOMPARE(Statuses(script.Table()), QStringList({"Failed", "Ready"}));
    // The cursor is left on the failing jump row at position 0.
    QCOMPARE(script.Table().RecNo(), 0);
}

void TstRunner::rowsThatCannotBeRunFailWithTheirReason_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<bool>("continueOnError");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<TRunOutcome>("outcome");
    // Unknown class names fail with their name in the reason. ContinueOnError decides whether the
    // run then completes or halts.
    QTest::newRow("unregistered class") << "TNoSuchAction" << QByteArray() << false << false
                                        << "Class TNoSuchAction not registered!" << TRunOutcome::Halted;
    QTest::newRow("unregistered, continue") << "TNoSuchAction" << QByteArray() << false << true
                                            << "Class TNoSuchAction not registered!" << TRunOutcome::Completed;
    // A stream that ends too soon for the reader; the reason names the byte offset where reading
    // stopped.
    QTest::newRow("unreadable stream") << "TComment" << QByteArray("TPF0\x08TComment") << false << false
                                       << "Action stream truncated at byte 13" << TRunOutcome::Halted;
    // An empty class name means the row holds no action at all.
    QTest::newRow("no action") << "" << QByteArray() << false << true << "The row holds no action"
                               << TRunOutcome::Completed;
    // A thrown failure halts the run even though the row is marked to continue on error.
    QTest::newRow("exception halts even with continue")
        << "" << QByteArray() << true << true << "boom" << TRunOutcome::Halted;
}

void TstRunner::rowsThatCannotBeRunFailWithTheirReason() {
    QFETCH(QString, className);
    QFETCH(QByteArray, stream);
    QFETCH(bool, throws);
    QFETCH(bool, continueOnError);
    QFETCH(QString, reason);
    QFETCH(TRunOutcome, outcome);
    TScriptBuilder script;
    if (throws) {
        Fail(script, reason, true);
    } else {
        // The note row is added first and then corrupted in place. While it is the only row, Last
        // selects it.
        script.Note(QStringLiteral("broken"));
        TJobTable& table = script.Table();
        table.Last();
        table.Edit();
        // The Class and Properties fields are written directly, bypassing the builder, to produce
        // rows that cannot be loaded as actions.
        table.SetValue(table.F().Class, className);
        table.SetValue(table.F().Properties, stream);
        table.Post();
    }
    if (continueOnError)
        script.ContinueOnError();
    script.Output(QStringLiteral("after"));
    const TRun run(script.Table());
    QCOMPARE(run.Outcome, outcome);
    // value(1) yields an empty string when there is no second error line, so a missing reason
    // fails the comparison instead of crashing.
    QCOMPARE(run.Errors().value(1), reason);
    QVERIFY(run.Errors().first().startsWith(QStringLiteral("FAILED - Action: ")));
    QCOMPARE(Statuses(script.Table()).first(), JobStatus::Failed);
    // After any failure no row may be left showing Running.
    QVERIFY(!Statuses(script.Table()).contains(JobStatus::Running));
    QCOMPARE(script.Table().State(), TMemTable::TState::Browse);
}

void TstRunner::stopEndsTheRunBetweenRows() {
    TScriptBuilder script;
    script.Output(QStringLiteral("a"));
    // TStopAction asks the runner, through the static pointer, to stop. The stop takes effect
    // after this row finishes, so the row gets Success and the next stays Ready.
    script.Action(QStringLiteral("Stop"), QStringLiteral("stop"), TStopAction());
    script.Output(QStringLiteral("never"));
    const TRun run(script.Table());
    QCOMPARE(run.Outcome, TRunOutcome::Stopped);
    // A stopped run writes a Stopped line in place of Completed.
    QCOMPARE(run.Output(), QStringList({"Started: T", "OutputMessage: a", "Stopped: T"}));
    QCOMPARE(Statuses(script.Table()), QStringList({"Success", "Success", "Ready"}));
}

void TstRunner::variablesOutliveARun() {
    TScriptBuilder script;
    // Limit 0 appears to let the counter keep growing across runs, because the variables are never
    // cleared between them.
    Count(script, 0);
    script.Output(QStringLiteral("%Counter%"));
    TRun first(script.Table());
    const TRun second(script.Table());
    // Index 0 is Started and index 1 is the Count line, so index 2 is the Output row. It shows
    // Counter as 2 after the second run.
    QCOMPARE(second.Output().at(2), QStringLiteral("OutputMessage: 2"));
}

void TstRunner::singleRowRun_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("status");
    // Rows: 0 Output, 1 ClearOutput, 2 Fail, 3 jump that does not jump, 4 Comment, 5 disabled Output, 6 Terminate
    QTest::newRow("output") << 0 << QStringList{"old", "OutputMessage: x"}
                            << QStringList{"T>OutputMessage: \tSuccess \t[x ]"} << QStringList{} << "Success";
    // Rows in the builder order: Output, ClearOutput, Fail, a jump whose values differ, Comment,
    // disabled Output, Terminate. A single-row run writes no Started or Completed line, so the
    // preset "old" line stays in front. Its log lines use the row name followed by a colon instead
    // of the padded class name.
    QTest::newRow("clear output") << 1 << QStringList{} << QStringList{} << QStringList{} << "Success";
    // For a failure the log shows only the name and FAILED, with no time in front. The reason
    // alone goes to the Errors pane.
    QTest::newRow("failure") << 2 << QStringList{"old"} << QStringList{">Fail: FAILED"} << QStringList{"no luck"}
                             << "Failed";
    // A jump that is not taken runs only its own row. It gets the status Skipped and its summary
    // is shown in full.
    QTest::newRow("jump not taken") << 3 << QStringList{"old", "JumpEquals SKIPPED"}
                                    << QStringList{"T>JumpIfEqual: \tSuccess \t[a = \"b\" --> <s>]"} << QStringList{}
                                    << "Skipped";
    QTest::newRow("comment") << 4 << QStringList{"old"} << QStringList{"T>Comment: \tSuccess \t[c]"} << QStringList{}
                             << "";
    // A disabled row writes nothing, not even a log line, and is marked Skipped.
    QTest::newRow("disabled") << 5 << QStringList{"old"} << QStringList{} << QStringList{} << "Skipped";
    // Terminating a single row writes nothing beyond the preset line, and the row is marked
    // Success.
    QTest::newRow("terminate") << 6 << QStringList{"old"} << QStringList{} << QStringList{} << "Success";
}

void TstRunner::singleRowRun() {
    QFETCH(int, row);
    QFETCH(QStringList, output);
    QFETCH(QStringList, log);
    QFETCH(QStringList, errors);
    QFETCH(QString, status);
    TScriptBuilder script;
    script.Output(QStringLiteral("x")).ClearOutput();
    Fail(script, QStringLiteral("no luck"))
        .JumpIfEqual(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("s"))
        .Note(QStringLiteral("c"))
        .Output(QStringLiteral("y"))
        .Disabled()
        .Terminate();
    TJobTable& table = script.Table();
    // Selects the row to run. The panes are built by hand so "old" can be put into Output before
    // the runner writes anything.
    table.SetRecNo(row);
    TPanes panes;
    panes.Output.AddLine(QStringLiteral("old"));
    TScriptRunner runner(table, panes.Output, panes.Log, panes.Errors);
    runner.RunSelectedAction();
    QCOMPARE(Masked(panes.Output.Lines()), output);
    QCOMPARE(Masked(panes.Log.Lines()), log);
    QCOMPARE(panes.Errors.Lines(), errors);
    // Running the selected row must not move the cursor or leave the table in edit state.
    QCOMPARE(table.RecNo(), row);
    QCOMPARE(table.AsString(table.F().Status), status);
    QCOMPARE(table.State(), TMemTable::TState::Browse);
}

void TstRunner::documentTextInRunnerLinesIsEscaped_data() {
    // Rows 0 to 2 are a comment, a failing action and a row whose class is unknown, and each
    // continues after an error. In the expected text, control characters appear as a backslash, x
    // and two uppercase hex digits, while CR and LF appear as \r and \n.
    QTest::addColumn<int>("row"); // -1: the whole script
    QTest::addColumn<QString>("shown");
    // Rows: 0 a comment, 1 a failing action, 2 a row of an unknown class; each goes on after an error.
    const QString summary = QStringLiteral("[note\\x1B[2J\\x00\\r\\nFAKE]");
    const QString reason = QStringLiteral("gone\\x1B]0;owned\\x07\\r\\nFAKE");
    QTest::newRow("run: summary") << -1 << summary;
    QTest::newRow("run: failure reason") << -1 << reason;
    // The unknown class name is shown escaped both in the FAILED line and in the not-registered
    // reason.
    QTest::newRow("run: class") << -1 << QStringLiteral("FAILED - Action: T\\x1B]0;t\\x07\\nX");
    QTest::newRow("run: class not registered") << -1 << QStringLiteral("Class T\\x1B]0;t\\x07\\nX not registered!");
    QTest::newRow("selected row: summary") << 0 << summary;
    QTest::newRow("selected row: failure reason") << 1 << reason;
    // For a row without a loadable action, the single-row failure line shows the row's name,
    // escaped.
    QTest::newRow("selected row: name of a row without action")
        << 2 << QStringLiteral(">Bad\\x1B[2J\\r\\nName: FAILED");
}

// All three rows are set to continue on error, so the full run must complete despite the failure
// and the unknown class.
void TstRunner::documentTextInRunnerLinesIsEscaped() {
    QFETCH(int, row);
    QFETCH(QString, shown);
    TScriptBuilder script;
    script.Note(QStringLiteral("note"));
    Fail(script, QStringLiteral("gone\x1b]0;owned\x07\r\nFAKE")).ContinueOnError();
    script.Note(QStringLiteral("broken")).ContinueOnError();
    TJobTable& table = script.Table();
    // Moves to a row, edits one field and posts the change, which puts control characters straight
    // into stored fields.
    const auto change = [&](int pos, int field, const QString& text) {
        table.SetRecNo(pos);
        table.Edit();
        table.SetValue(field, text);
        table.Post();
    };
    // The zero character is appended as its own QChar between the two literal parts.
    change(0, table.F().Summary, QStringLiteral("note\x1b[2J") + QChar(0) + QStringLiteral("\r\nFAKE"));
    change(2, table.F().Name, QStringLiteral("Bad\x1b[2J\r\nName"));
    change(2, table.F().Class, QStringLiteral("T\x1b]0;t\x07\nX"));
    TPanes panes;
    TScriptRunner runner(table, panes.Output, panes.Log, panes.Errors);
    if (row < 0) {
        QCOMPARE(runner.RunScript(), TRunOutcome::Completed);
    } else {
        table.SetRecNo(row);
        runner.RunSelectedAction();
    }
    // Every log and error line must be free of control characters other than the TABs the log uses
    // between its columns.
    const QStringList lines = panes.Log.Lines() + panes.Errors.Lines();
    for (const QString& line : lines)
        QVERIFY2(!HasControlCharacter(line, QStringLiteral("\t")), qPrintable(line)); // the log's own TABs
    // At least one line must contain the expected escaped form. All lines are joined into the
    // failure message.
    QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(shown); }),
             qPrintable(lines.join(u'|')));
}

QTEST_GUILESS_MAIN(TstRunner)
#include "tst_runner.moc"
