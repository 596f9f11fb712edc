/*
 * Runs the rows of one job table, either the whole script (RunScript) or only the current row
 * (RunSelectedAction), and writes results to the output, log and errors panes. Each row is put in
 * edit state and marked Running, then dispatched. ClearOutput and Terminate rows are handled here;
 * any other row becomes an action through RowToAction, is attached to the panes and table, and is
 * executed. RunRow hands back a row result, which RunScript maps to a run outcome, and Fail
 * decides from the row's Continue field whether the run goes on. m_running guards against a second
 * run that an event processed by PumpEvents could start.
 */
#include "engine/ScriptRunner.h"

#include "core/LocaleFormats.h"
#include "core/MessageText.h"
#include "engine/JobBase.h"
#include "engine/JobTable.h"
#include "engine/TextPane.h"

#include <QCoreApplication>

#include <exception>

namespace {

// Both markers are eight characters wide, so the columns after them line up in the log.
const QString kSuccess = QStringLiteral("Success ");
const QString kFailed = QStringLiteral("FAILED  ");
// Class names are padded to this width; leftJustified is called without truncation, so longer
// names are kept whole.
constexpr int kPaddedClassWidth = 15;

// The reason an action gives for a false Execute; an unset property gives an empty string, so Fail
// then adds no reason line.
QString ErrorSetting(const TJobBase& action) {
    return action.property("Error").toString();
}

// Clears and restores the running flag whatever way a run ends.
class TRunningFlag {
public:
    explicit TRunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~TRunningFlag() { m_flag = false; }
    TRunningFlag(const TRunningFlag&) = delete;
    TRunningFlag& operator=(const TRunningFlag&) = delete;

private:
    bool& m_flag;
};

} // namespace

TScriptRunner::TScriptRunner(TJobTable& table, TextPane& output, TextPane& log, TextPane& errors, QObject* parent)
    : QObject(parent), m_table(table), m_output(output), m_log(log), m_errors(errors) {}

// Returns AlreadyRunning without touching the panes when a run is under way.
TRunOutcome TScriptRunner::RunScript() {
    if (m_running)
        return TRunOutcome::AlreadyRunning;
    // The destructor clears the flag even when an exception leaves the loop.
    TRunningFlag running(m_running);
    m_stopRequested = false;
    // Invalidating the timer makes the first PumpEvents of this run process events whatever the
    // interval.
    m_sincePump.invalidate();
    m_output.Clear();
    m_output.AddLine(QStringLiteral("Started: ") + NowLongTimeText());
    m_errors.Clear();
    emit TabRequested(TPaneTab::Output);
    emit RunStarted();

    TRunOutcome outcome = TRunOutcome::Completed;
    // A stop request is checked before each row, so one made while the last row runs still ends as
    // Completed.
    for (m_table.First(); !m_table.Eof(); m_table.Next()) {
        if (m_stopRequested) {
            outcome = TRunOutcome::Stopped;
            break;
        }
        const TRowResult result = RunRow();
        if (result != TRowResult::Next) {
            outcome = result == TRowResult::Terminate ? TRunOutcome::Terminated
                      : result == TRowResult::Halt    ? TRunOutcome::Halted
                                                      : TRunOutcome::Stopped;
            break;
        }
    }
    // A Terminated run gets no closing line here because the Terminate row already wrote one; a
    // Halted run is closed as Completed.
    if (outcome == TRunOutcome::Stopped)
        m_output.AddLine(QStringLiteral("Stopped: ") + NowLongTimeText());
    else if (outcome != TRunOutcome::Terminated)
        m_output.AddLine(QStringLiteral("Completed: ") + NowLongTimeText());
    emit RunFinished(outcome);
    return outcome;
}

TScriptRunner::TRowResult TScriptRunner::RunRow() {
    const TJobFields& f = m_table.F();
    m_table.Edit();
    SetStatus(JobStatus::Running);
    // A disabled row is marked Skipped and writes no log line.
    if (!m_table.AsBool(f.Enabled)) {
        SetStatus(JobStatus::Skipped);
        return TRowResult::Next;
    }
    const QString name = RowText(f.Name);
    // ClearOutput and Terminate rows never build an action, so no events are processed before
    // them.
    if (name == RowName::ClearOutput) {
        m_output.Clear();
        SetStatus(JobStatus::Success);
        m_table.Post();
        LogScriptLine(QStringLiteral("ClearOuput"), kSuccess, false);
        return TRowResult::Next;
    }
    if (name == RowName::Terminate) {
        SetStatus(JobStatus::Success);
        m_table.Post();
        m_output.AddLine(QStringLiteral("Terminate"));
        LogScriptLine(QStringLiteral("Terminate"), kSuccess, false);
        return TRowResult::Terminate;
    }
    PumpEvents();
    if (m_stopRequested) {
        // The stop is honoured here, without building the action.
        m_table.Cancel(); // the row keeps the status of its previous run
        return TRowResult::Stop;
    }
    const QString className = RowText(f.Class);
    // The log uses the Class field, or the row name when Class is empty.
    const QString& padded = PaddedClass(className.isEmpty() ? name : className);
    QString failure;
    TJobPtr action = RowToAction(m_table, failure);
    if (!action)
        return Fail(padded, failure, true);
    return RunAction(*action, padded);
}

// An exception from Execute fails the row with mayContinue false, so it halts the run even when
// Continue is set; a false return honours Continue.
TScriptRunner::TRowResult TScriptRunner::RunAction(TJobBase& action, const QString& paddedClass) {
    Attach(action);
    bool ok = false;
    try {
        ok = action.Execute();
    } catch (const std::exception& error) {
        return Fail(paddedClass, QString::fromUtf8(error.what()), false);
    } catch (...) {
        return Fail(paddedClass, QStringLiteral("Unknown error"), false);
    }
    // Edit again because the status goes on the row that is current after Execute.
    m_table.Edit();
    if (!ok)
        return Fail(paddedClass, ErrorSetting(action), true);
    LogScriptLine(paddedClass, kSuccess, true);
    SetSucceededStatus(false); // a whole run marks a jump not taken as a success
    return TRowResult::Next;
}

// A failed row: the log and errors lines, with the reason after them when there is one. The reason may quote
// the document or a file, so it is shown printable, as one line.
TScriptRunner::TRowResult TScriptRunner::Fail(const QString& paddedClass, const QString& reason, bool mayContinue) {
    m_table.Edit();
    LogScriptLine(paddedClass, kFailed, true);
    m_errors.AddLine(QStringLiteral("FAILED - Action: ") + paddedClass);
    if (!reason.isEmpty())
        m_errors.AddLine(Printable(reason));
    emit TabRequested(TPaneTab::Errors);
    SetStatus(JobStatus::Failed);
    // With Continue set the row stays in edit state, marked Failed, and the run goes on; otherwise
    // it is posted and the run halts.
    if (mayContinue && m_table.AsBool(m_table.F().Continue))
        return TRowResult::Next;
    m_table.Post();
    return TRowResult::Halt;
}

// Does nothing during a run or on an empty table. Unlike RunScript it does not clear the panes,
// writes no Started or Completed line and emits no RunFinished.
void TScriptRunner::RunSelectedAction() {
    if (m_running || m_table.IsEmpty())
        return;
    TRunningFlag running(m_running);
    emit RunStarted();
    RunSelectedRow();
    m_table.Post();
}

// Unlike RunRow it never ends anything: Terminate only sets Success and Continue is not read. A
// failure writes the untimed line ">name: FAILED"; a success writes a timed line.
void TScriptRunner::RunSelectedRow() {
    const TJobFields& f = m_table.F();
    m_table.Edit();
    SetStatus(JobStatus::Running);
    const QString name = RowText(f.Name);
    if (!m_table.AsBool(f.Enabled)) {
        SetStatus(JobStatus::Skipped);
        return;
    }
    if (name == RowName::ClearOutput || name == RowName::Terminate) {
        if (name == RowName::ClearOutput)
            m_output.Clear();
        SetStatus(JobStatus::Success);
        return;
    }
    QString failure;
    TJobPtr action = RowToAction(m_table, failure);
    const QString failedLine = u'>' + Printable(action ? action->ActionName : name) + QStringLiteral(": FAILED");
    if (action) {
        Attach(*action);
        try {
            if (action->Execute()) {
                m_table.Edit();
                m_log.AddLine(NowLongTimeText() + u'>' + action->ActionName + QStringLiteral(": \t") + kSuccess +
                              u'\t' + BracketedSummary());
                // Here the action's own Skipped flag decides the status, while RunAction always
                // passes false.
                SetSucceededStatus(action->Skipped);
                return;
            }
            failure = ErrorSetting(*action);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    // Reached when no action could be built, Execute returned false or a std::exception was
    // thrown.
    m_table.Edit();
    m_log.AddLine(failedLine);
    if (!failure.isEmpty())
        m_errors.AddLine(Printable(failure));
    SetStatus(JobStatus::Failed);
}

void TScriptRunner::LogScriptLine(const QString& what, const QString& result, bool withSummary) {
    if (m_log.Discards())
        return;
    // Example: "12:00:01>Copy" followed by a tab and "Success ", then a tab and "[summary]" when
    // asked for.
    QString line = NowLongTimeText() + u'>' + what + u'\t' + result;
    if (withSummary)
        line += u'\t' + BracketedSummary();
    m_log.AddLine(line);
}

// Runs repeat few classes; the padded name of the last one is kept. The name comes from the document.
const QString& TScriptRunner::PaddedClass(const QString& className) {
    if (className != m_paddedFor) {
        m_paddedFor = className;
        // Printable first, then padded: "Copy" becomes "Copy" followed by eleven blanks.
        m_padded = Printable(className).leftJustified(kPaddedClassWidth);
    }
    return m_padded;
}

QString TScriptRunner::RowText(int field) const {
    return m_table.AsString(field);
}

// The row's summary for a log line: a summary may hold line breaks and whatever else the document put there.
QString TScriptRunner::BracketedSummary() const {
    return u'[' + Printable(RowText(m_table.F().Summary)) + u']';
}

// Lends the action the panes and the job table for its Execute, on the row in edit state.
void TScriptRunner::Attach(TJobBase& action) {
    action.OutputPane = &m_output;
    action.ErrorsPane = &m_errors;
    action.LogPane = &m_log;
    action.JobTable = &m_table;
    // Edit after attaching so that Execute starts on a row in edit state.
    m_table.Edit();
}

// On the row current after Execute (the section row after a jump): a Comment row gets no status.
void TScriptRunner::SetSucceededStatus(bool skipped) {
    if (skipped)
        SetStatus(JobStatus::Skipped);
    else
        SetStatus(RowText(m_table.F().Name) == RowName::Comment ? QStringLiteral("") : JobStatus::Success);
}

void TScriptRunner::SetStatus(const QString& status) {
    m_table.SetValue(m_table.F().Status, status);
}

void TScriptRunner::PumpEvents() {
    // With interval 0 the check never returns early, since elapsed is never below 0; with 100,
    // calls within 100 ms of the last pump return at once.
    if (m_sincePump.isValid() && m_sincePump.elapsed() < m_pumpInterval)
        return;
    QCoreApplication::processEvents();
    // The timer restarts after processing, so the interval counts from the end of the last pump.
    m_sincePump.start();
}
