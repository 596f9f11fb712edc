#include "app/cli/CommandLine.h"

#include "app/cli/ActionsCommand.h"
#include "app/cli/CommandOutputs.h"
#include "app/cli/ShowCommand.h"
#include "core/Error.h"
#include "core/MessageText.h"
#include "editcore/TextTable.h"
#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"
#include "engine/ScriptRunner.h"
#include "engine/TextPane.h"
#include "engine/VariableManager.h"
#include "platform/Display.h"
#include "platform/FileAccess.h"
#include "platform/NativeFileName.h"
#include "platform/StopSignals.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <optional>

namespace {

enum TExit { kDone = 0, kHalted = 1, kUsage = 2, kUnwritten = 3 };

const QStringList kCommands{QStringLiteral("run"), QStringLiteral("actions"), QStringLiteral("show"),
                            QStringLiteral("print")};

constexpr int kPumpIntervalMs = 50;
constexpr int kFlushIntervalMs = 250;

const char kUsageText[] = R"(Usage:
  brindlework [SCRIPT.bwk ...]       open the editor with these scripts
  brindlework run SCRIPT.bwk [options]
                                     run a script without a window
  brindlework actions [--category NAME | --filter TEXT]
                                     list the actions a script can hold
  brindlework show SCRIPT.bwk        write the script as a text table, as it prints
  brindlework print SCRIPT.bwk --pdf FILE
                                     write the script's printout as a PDF document
  brindlework --help | --version

Options of run:
  --var NAME=VALUE   set a variable before the run (may be repeated)
  --log FILE         write the log pane to FILE
  --verbose          write the log pane to standard error

The output pane goes to standard output and the errors pane to standard error.

Options of actions:
  --category NAME    only the actions of this category (Files, Lists, ...; Show All)
  --filter TEXT      only the actions whose name contains TEXT, ignoring case; % matches
                     any run of characters (not together with --category)

Exit codes: 0 the run completed or met a Terminate row; 1 it halted on a failed row
or was stopped (Ctrl+C); 2 bad usage, a script that cannot be read or a PDF file that
cannot be written; 3 an output (standard output, standard error, the log file) could
not be written: a run stops before its next row then.
)";

TScriptRunner* g_activeRunner = nullptr;

void StopActiveRunner() {
    if (TScriptRunner* runner = g_activeRunner)
        runner->RequestStop();
}

void WriteLine(QIODevice& device, const QString& line) {
    device.write((line + u'\n').toUtf8());
}

// One line naming what went wrong and where: the file is left out when the message already names it.
void ReportProblem(QIODevice& err, const QString& fileName, const QString& message) {
    const QString subject = PrintableFileName(fileName);
    const QString where = message.contains(subject) ? QString() : subject + QStringLiteral(": ");
    WriteLine(err, QStringLiteral("brindlework: ") + Printable(where + message));
}

// Why the file named by an output option (--log, --pdf) cannot take the output, or empty text. Writing to the
// script itself would destroy it, whatever the spelling of its name; a name that is not UTF-8 is beyond the files
// the output is written through.
QString OutputRefusal(const QString& option, const QString& output, const QString& script) {
    const QString name = PrintableFileName(output);
    if (!QtCanOpen(output))
        return QStringLiteral("Cannot write \"%1\": the file name is not valid UTF-8").arg(name);
    if (SameFile(output, script))
        return QStringLiteral("%1 \"%2\" is the script itself; give another file").arg(option, name);
    return {};
}

// Whether the output option's file may take the output; when not, the reason is reported.
bool AcceptsOutput(QIODevice& err, const QString& option, const QString& output, const QString& script) {
    const QString refusal = output.isEmpty() ? QString() : OutputRefusal(option, output, script);
    if (refusal.isEmpty())
        return true;
    ReportProblem(err, output, refusal);
    return false;
}

int UsageError(QIODevice& err, const QString& message) {
    WriteLine(err, QStringLiteral("brindlework: ") + Printable(message));
    WriteLine(err, QStringLiteral("Try 'brindlework --help'."));
    return kUsage;
}

struct TRunOptions {
    QString Script;
    QList<QPair<QString, QString>> Variables;
    QString LogFile;
    bool Verbose = false;
};

// Fills the options; gives back an error text for bad usage.
QString ParseRunOptions(const QStringList& arguments, TRunOptions& options) {
    QCommandLineParser parser;
    const QCommandLineOption var(QStringLiteral("var"), QString(), QStringLiteral("NAME=VALUE"));
    const QCommandLineOption log(QStringLiteral("log"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption verbose(QStringLiteral("verbose"));
    parser.addOptions({var, log, verbose});
    if (!parser.parse(QStringList{QStringLiteral("brindlework")} + arguments))
        return parser.errorText();
    if (parser.positionalArguments().size() != 1)
        return QStringLiteral("run expects exactly one script");
    options.Script = parser.positionalArguments().constFirst();
    options.LogFile = parser.value(log);
    options.Verbose = parser.isSet(verbose);
    for (const QString& assignment : parser.values(var)) {
        const qsizetype eq = assignment.indexOf(u'=');
        if (eq < 0 || TVariableManager::NormalizeName(QStringView(assignment).first(eq)).isEmpty())
            return QStringLiteral("--var expects NAME=VALUE, not %1").arg(Quoted(assignment));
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
        sinks.append(outputs.Log());
    }
    if (options.Verbose)
        sinks.append(&outputs.Err());
    return true;
}

// Ctrl+C and SIGTERM stop the run before its next row.
TRunOutcome RunStoppable(TScriptRunner& runner) {
    g_activeRunner = &runner;
    InstallStopSignalHandler(StopActiveRunner);
    const TRunOutcome outcome = runner.RunScript();
    g_activeRunner = nullptr;
    return outcome;
}

int RunScriptHeadless(const TRunOptions& options, TCommandOutputs& outputs) {
    QIODevice& err = outputs.Err();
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
    for (const auto& [name, value] : options.Variables)
        TheVariableManager().SetValue(name, value);

    TStreamPane output({&outputs.Out()}), log(logSinks), errors({&err});
    TScriptRunner runner(table, output, log, errors);
    runner.SetPumpInterval(kPumpIntervalMs);
    // Lines that cannot be written would be lost without a word: the run stops before its next row.
    QObject::connect(&outputs, &TCommandOutputs::WriteFailed, &runner, [&runner] { runner.RequestStop(); });
    QTimer flusher; // lines reach files and pipes as the run goes, not only at its end
    QObject::connect(&flusher, &QTimer::timeout, &outputs, &TCommandOutputs::FlushAll);
    flusher.start(kFlushIntervalMs);
    const TRunOutcome outcome = RunStoppable(runner);
    for (TStreamPane* pane : {&output, &log, &errors})
        pane->FinishLine();
    return outcome == TRunOutcome::Completed || outcome == TRunOutcome::Terminated ? kDone : kHalted;
}

int ListActionsCommand(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    TActionsOptions options;
    const QString problem = ParseActionsOptions(arguments, options);
    if (!problem.isEmpty())
        return UsageError(err, problem);
    for (const QString& line : ListActions(options))
        WriteLine(out, line);
    return kDone;
}

// The script's printout text; nothing, with the reason reported, when the script cannot be read.
std::optional<QString> ReadPrintText(const QString& script, QIODevice& err) {
    try {
        return ScriptPrintText(script);
    } catch (const EBwError& error) {
        ReportProblem(err, script, error.Message());
        return std::nullopt;
    }
}

int ShowScriptCommand(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    TShowOptions options;
    const QString problem = ParseShowOptions(arguments, options);
    if (!problem.isEmpty())
        return UsageError(err, problem);
    const std::optional<QString> text = ReadPrintText(options.Script, err);
    if (!text)
        return kUsage;
    for (const QString& line : text->split(kTextTableLineBreak))
        WriteLine(out, line);
    return kDone;
}

int PrintScriptCommand(const QStringList& arguments, QIODevice& err) {
    TShowOptions options;
    const QString problem = ParsePrintOptions(arguments, options);
    if (!problem.isEmpty())
        return UsageError(err, problem);
    if (!AcceptsOutput(err, QStringLiteral("--pdf"), options.Pdf, options.Script))
        return kUsage;
    const std::optional<QString> text = ReadPrintText(options.Script, err);
    if (!text)
        return kUsage;
    try {
        // Headed by the full path, as the editor's printout is.
        WritePrintoutPdf(options.Pdf, PrintableFileName(AbsoluteFileName(options.Script)), *text);
    } catch (const EBwError& error) {
        ReportProblem(err, options.Pdf, error.Message());
        return kUsage;
    }
    return kDone;
}

int RunCommand(const QStringList& arguments, TCommandOutputs& outputs) {
    QIODevice &out = outputs.Out(), &err = outputs.Err();
    const QString command = arguments.value(0);
    if (command == u"--help" || command == u"-h") {
        out.write(kUsageText);
        return kDone;
    }
    if (command == u"--version") {
        WriteLine(out, QStringLiteral("brindlework ") + QCoreApplication::applicationVersion());
        return kDone;
    }
    if (command == u"actions")
        return ListActionsCommand(arguments.mid(1), out, err);
    if (command == u"show")
        return ShowScriptCommand(arguments.mid(1), out, err);
    if (command == u"print")
        return PrintScriptCommand(arguments.mid(1), err);
    if (command != u"run")
        return UsageError(err, command.isEmpty() ? QStringLiteral("no command given")
                                                 : QStringLiteral("unknown command %1").arg(Quoted(command)));
    TRunOptions options;
    const QString problem = ParseRunOptions(arguments.mid(1), options);
    if (!problem.isEmpty())
        return UsageError(err, problem);
    return RunScriptHeadless(options, outputs);
}

} // namespace

int RunCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    TCommandOutputs outputs(out, err);
    const int exit = RunCommand(arguments, outputs);
    return outputs.Finish() ? exit : kUnwritten;
}

bool IsCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty())
        return false;
    const QString& first = arguments.constFirst();
    return first.startsWith(u'-') || kCommands.contains(first);
}

namespace {

int RunWithStandardStreams(const QStringList& arguments) {
    QFile out, err;
    // Unbuffered here leaves the buffering to the C library: line by line on a terminal, in blocks into
    // files and pipes (flushed by the run every quarter second and at the end). Standard output is closed at the
    // end, so that a failure of its last write is noticed.
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return RunCommandLine(arguments, out, err);
}

} // namespace

// Laying out a printout needs fonts, so a QGuiApplication; without a display it draws offscreen.
int RunCommandLineProgram(int argc, char** argv, const QStringList& arguments) {
    if (arguments.value(0) == u"print") {
        if (!HasDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return RunWithStandardStreams(arguments);
    }
    QCoreApplication app(argc, argv);
    return RunWithStandardStreams(arguments);
}
