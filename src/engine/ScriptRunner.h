#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <atomic>

class TextPane;
class TJobTable;
class TJobBase;

enum class TRunOutcome {
    Completed,     // past the last row, failed rows with Continue set included
    Terminated,    // a Terminate row was reached
    Halted,        // a failed row without Continue ended the run
    Stopped,       // stopped on request, between rows
    AlreadyRunning // a run of this table was under way; nothing was done
};

// The tabs of a frame's bottom pane control.
enum class TPaneTab { Output = 0, Log = 1, Errors = 2 };

// Runs the rows of one job table in its current order, writing to the three panes. Runs on the calling
// (user-interface) thread and processes pending events between rows.
class TScriptRunner : public QObject {
    Q_OBJECT
public:
    TScriptRunner(TJobTable& table, TextPane& output, TextPane& log, TextPane& errors, QObject* parent = nullptr);

    TRunOutcome RunScript();
    void RunSelectedAction();

    // Honoured before the next row; a plain flag store, so a signal handler may call it.
    void RequestStop() { m_stopRequested = true; }

    // Pending events are processed before a row when at least this many milliseconds passed since the last
    // time; 0 processes them before every row.
    void SetPumpInterval(int milliseconds) { m_pumpInterval = milliseconds; }

signals:
    void RunStarted(); // the grid should take the focus and repaint
    void TabRequested(TPaneTab tab);
    void RunFinished(TRunOutcome outcome);

private:
    enum class TRowResult { Next, Halt, Terminate, Stop };

    TRowResult RunRow();
    TRowResult RunAction(TJobBase& action, const QString& paddedClass);
    TRowResult Fail(const QString& paddedClass, const QString& reason, bool mayContinue);
    void RunSelectedRow();
    void LogScriptLine(const QString& what, const QString& result, bool withSummary);
    const QString& PaddedClass(const QString& className);
    QString RowText(int field) const;
    QString BracketedSummary() const;
    void Attach(TJobBase& action);
    void SetSucceededStatus(bool skipped);
    void SetStatus(const QString& status);
    void PumpEvents();

    TJobTable& m_table;
    TextPane& m_output;
    TextPane& m_log;
    TextPane& m_errors;
    bool m_running = false;
    std::atomic<bool> m_stopRequested = false;
    int m_pumpInterval = 0;
    QElapsedTimer m_sincePump;
    QString m_paddedFor;
    QString m_padded;
};
