/*
 * Implements the run command. It parses --var, --log and --verbose, loads the script into a table
 * ordered by line, sets the variables, and runs the script through TScriptRunner. The output pane
 * goes to standard output, the errors pane to standard error, and the log pane to the log file
 * and, with --verbose, to standard error. During the run a timer flushes every output, any write
 * failure asks the runner to stop, and a signal handler stops it through the active-runner
 * pointer.
 */
#include "app/cli/RunCommand.h"

#include "app/cli/CommandMessages.h"
#include "app/cli/CommandOutputs.h"
#include "core/Error.h"
#include "core/MessageText.h"
#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"
#include "engine/ScriptRunner.h"
#include "engine/TextPane.h"
#include "engine/VariableManager.h"
#include "platform/StopSignals.h"

#include <QCommandLineParser>
#include <QTimer>

namespace {

// The interval in milliseconds handed to the runner's SetPumpInterval.
constexpr int kPumpIntervalMs = 50;
// A flush falls due every quarter second while the event loop runs, so lines do not wait in
// buffers until the end of the run.
constexpr int kFlushIntervalMs = 250;

// Non-null only while RunStoppable is inside RunScript; a signal outside that span finds null and
// does nothing.
TScriptRunner* g_activeRunner = nullptr;

void StopActiveRunner() {
    // The pointer is read once into a local, so the null check and the call use the same value.
    if (TScriptRunner* runner = g_activeRunner)
        runner->RequestStop();
}

struct TRunOptions {
    QString Script;
    QList<QPair<QString, QString>> Variables;
    QString LogFile;
    bool Verbose = false;
};

// Fills the options; gives back an error text for bad usage.
QString ReadRunOptions(const QCommandLineParser& arguments, TRunOptions& options) {
    options.Script = ScriptArgument(arguments);
    options.LogFile = arguments.value(QStringLiteral("log"));
    options.Verbose = arguments.isSet(QStringLiteral("verbose"));
    for (const QString& assignment : arguments.values(QStringLiteral("var"))) {
        // The name ends at the first '=', so a value may itself contain '=': for example,
        // "path=a=b" gives the name "path" and the value "a=b". A missing '=', or a name that
        // normalizes to empty, is bad usage.
        const qsizetype eq = assignment.indexOf(u'=');
        if (eq < 0 || TVariableManager::NormalizeName(QStringView(assignment).first(eq)).isEmpty())
            return QStringLiteral("--var expects NAME=VALUE, not %1").arg(Quoted(assignment));
        // The name is stored as typed, not in its normalized form.
        options.Variables.append({assignment.first(eq), assignment.mid(eq + 1)});
    }
    return {};
}

// The devices the log pane writes to; false, with the reason reported, when the log file cannot be opened.
bool OpenLogSinks(const TRunOptions& options, TCommandOutputs& outputs, QList<QIODevice*>& sinks) {
    if (!options.LogFile.isEmpty()) {
        const QString reason = outputs.OpenLog(options.LogFile);
        if (!reason.isEmpty()) {
            ReportProblem(outputs.Err(), options.LogFile, reason);
            return false;
        }
        // Log pane sinks in order: the log file, then standard error under --verbose; with
        // neither, the list stays empty.
        sinks.append(outputs.Log());
    }
    if (options.Verbose)
        sinks.append(&outputs.Err());
    return true;
}

// Ctrl+C and SIGTERM stop the run before its next row.
TRunOutcome RunStoppable(TScriptRunner& runner) {
    // The handler is installed for this run and the pointer is cleared after it, so a stop request
    // reaches only a runner that is running.
    g_activeRunner = &runner;
    InstallStopSignalHandler(StopActiveRunner);
    const TRunOutcome outcome = runner.RunScript();
    g_activeRunner = nullptr;
    return outcome;
}

int RunScriptHeadless(const TRunOptions& options, TCommandOutputs& outputs) {
    QIODevice& err = outputs.Err();
    // An empty --log passes; a named one is checked before the script is read.
    if (!AcceptsOutput(err, QStringLiteral("--log"), options.LogFile, options.Script))
        return kUsage;
    TJobTable table;
    table.OrderByLine(); // a loaded script runs in Line order
    try {
        ReadScriptDocument(table, options.Script);
    } catch (const EBwError& error) {
        ReportProblem(err, options.Script, error.Message());
        return kUsage;
    }
    QList<QIODevice*> logSinks;
    if (!OpenLogSinks(options, outputs, logSinks))
        return kUsage;
    // Set after the script has loaded and before the run, in the order given on the command line.
    for (const auto& [name, value] : options.Variables)
        TheVariableManager().SetValue(name, value);

    // The panes write through the checked outputs, so every pane line goes through the failure
    // checks.
    TStreamPane output({&outputs.Out()}), log(logSinks), errors({&err});
    TScriptRunner runner(table, output, log, errors);
    runner.SetPumpInterval(kPumpIntervalMs);
    // Lines that cannot be written would be lost without a word: the run stops before its next row.
    QObject::connect(&outputs, &TCommandOutputs::WriteFailed, &runner, [&runner] { runner.RequestStop(); });
    QTimer flusher; // lines reach files and pipes as the run goes, not only at its end
    QObject::connect(&flusher, &QTimer::timeout, &outputs, &TCommandOutputs::FlushAll);
    flusher.start(kFlushIntervalMs);
    const TRunOutcome outcome = RunStoppable(runner);
    // Each pane ends its partly written last line after the run, whatever the outcome.
    for (TStreamPane* pane : {&output, &log, &errors})
        pane->FinishLine();
    // Terminated counts as done, as --help's exit codes state; halting on a failed row or being
    // stopped gives 1.
    return outcome == TRunOutcome::Completed || outcome == TRunOutcome::Terminated ? kDone : kHalted;
}

int RunScriptCommand(const QCommandLineParser& arguments, TCommandOutputs& outputs) {
    TRunOptions options;
    // Option errors are reported as usage, with the pointer to --help, before any file is opened.
    const QString problem = ReadRunOptions(arguments, options);
    if (!problem.isEmpty())
        return UsageError(outputs.Err(), problem);
    return RunScriptHeadless(options, outputs);
}

} // namespace

TCommand RunCommandEntry() {
    return {.Names = {QStringLiteral("run")},
            .Synopsis = QStringLiteral("run SCRIPT.bwk [options]"),
            .Summary = QStringLiteral("run a script without a window"),
            .Options = {{QStringLiteral("var"), QStringLiteral("set a variable before the run (may be repeated)"),
                         QStringLiteral("NAME=VALUE")},
                        {QStringLiteral("log"), QStringLiteral("write the log pane to FILE"), QStringLiteral("FILE")},
                        {QStringLiteral("verbose"), QStringLiteral("write the log pane to standard error")}},
            .Notes = QStringLiteral("The output pane goes to standard output and the errors pane to standard error."),
            .Arguments = TArguments::OneScript,
            .Run = RunScriptCommand};
}
