/*
 * Holds the fixed table of commands and builds the --help text from it. Commands builds the list
 * once, in the order FindCommand searches and HelpText lists. HelpText writes the editor's usage
 * line first, then one line for each command that has a summary, then one shared line for those
 * without. After that come each command's described options with its notes, and the exit codes
 * last.
 */
#include "app/cli/CommandTable.h"

#include "app/cli/ActionsCommand.h"
#include "app/cli/CommandMessages.h"
#include "app/cli/CommandOutputs.h"
#include "app/cli/PrintCommand.h"
#include "app/cli/RunCommand.h"
#include "app/cli/ShowCommand.h"

#include <QCoreApplication>

namespace {

// A usage line of up to 35 characters takes its summary on the same line; a longer line pushes the
// summary onto the next line at this column.
constexpr qsizetype kSummaryColumn = 37;
// Also the indent of the continuation lines of a multi-line option description.
constexpr qsizetype kOptionDescriptionColumn = 21;

// The editor is the program's other way to start, listed first though it is no command.
const QString kEditorSynopsis = QStringLiteral("[SCRIPT.bwk ...]");
const QString kEditorSummary = QStringLiteral("open the editor with these scripts");

const QString kExitCodes =
    QStringLiteral("Exit codes: 0 the run completed or met a Terminate row; 1 it halted on a failed row\n"
                   "or was stopped (Ctrl+C); 2 bad usage, a script that cannot be read or a PDF file that\n"
                   "cannot be written; 3 an output (standard output, standard error, the log file) could\n"
                   "not be written: a run stops before its next row then.\n");

int WriteHelp(const QCommandLineParser&, TCommandOutputs& outputs) {
    outputs.Out().write(HelpText().toUtf8());
    return kDone;
}

int WriteVersion(const QCommandLineParser&, TCommandOutputs& outputs) {
    WriteLine(outputs.Out(), QStringLiteral("brindlework ") + QCoreApplication::applicationVersion());
    return kDone;
}

// No Summary, so help shares the last usage line with version.
TCommand HelpEntry() {
    return {.Names = {QStringLiteral("--help"), QStringLiteral("-h")},
            .Synopsis = QStringLiteral("--help"),
            .Arguments = TArguments::Ignored,
            .Run = WriteHelp};
}

TCommand VersionEntry() {
    return {.Names = {QStringLiteral("--version")},
            .Synopsis = QStringLiteral("--version"),
            .Arguments = TArguments::Ignored,
            .Run = WriteVersion};
}

// The summary stands in its column, or below the synopsis when that reaches it.
QString UsageLine(const QString& synopsis, const QString& summary) {
    // For example, "  brindlework show SCRIPT.bwk" is 29 characters and is padded to 37 before its
    // summary, while "  brindlework run SCRIPT.bwk [options]" is 38 characters, so run's summary
    // goes on the next line.
    const QString line = QStringLiteral("  brindlework ") + synopsis;
    // The shared line of self-explained commands has no summary and ends right after its synopsis.
    if (summary.isEmpty())
        return line + u'\n';
    // The 2 keeps at least two blanks between the synopsis and the summary.
    if (line.size() + 2 <= kSummaryColumn)
        return line.leftJustified(kSummaryColumn) + summary + u'\n';
    return line + u'\n' + QString(kSummaryColumn, u' ') + summary + u'\n';
}

QString OptionLine(const QCommandLineOption& option) {
    // Only the first name is listed, always in the "--" form.
    QString usage = QStringLiteral("  --") + option.names().constFirst();
    if (!option.valueName().isEmpty())
        usage += u' ' + option.valueName();
    QString description = option.description();
    // Each continuation line of a description is indented to the description column, so it lines
    // up under the first line.
    description.replace(u'\n', u'\n' + QString(kOptionDescriptionColumn, u' '));
    return usage.leftJustified(kOptionDescriptionColumn) + description + u'\n';
}

// The options named only in the synopsis (print's --pdf) have no description and no line here.
QString OptionsSection(const TCommand& command) {
    QString lines;
    for (const QCommandLineOption& option : command.Options) {
        if (!option.description().isEmpty())
            lines += OptionLine(option);
    }
    // A command with no described option gets no section at all, so its notes are left out too;
    // show and print get nothing here.
    if (lines.isEmpty())
        return {};
    const QString notes = command.Notes.isEmpty() ? QString() : u'\n' + command.Notes + u'\n';
    return QStringLiteral("\nOptions of %1:\n").arg(command.Name()) + lines + notes;
}

} // namespace

const QList<TCommand>& Commands() {
    // Built on the first call and kept for the rest of the process. FindCommand hands out pointers
    // into this list, which never changes after it is built.
    static const QList<TCommand> commands{RunCommandEntry(),   ActionsCommandEntry(), ShowCommandEntry(),
                                          PrintCommandEntry(), HelpEntry(),           VersionEntry()};
    return commands;
}

const TCommand* FindCommand(const QString& word) {
    // A word may match any of a command's names, as both -h and --help do; the first command in
    // table order wins.
    for (const TCommand& command : Commands()) {
        if (command.Names.contains(word))
            return &command;
    }
    return nullptr;
}

// Commands whose name says what they do (--help, --version) share the last usage line.
QString HelpText() {
    QString text = QStringLiteral("Usage:\n") + UsageLine(kEditorSynopsis, kEditorSummary);
    QStringList selfExplained;
    for (const TCommand& command : Commands()) {
        if (command.Summary.isEmpty())
            selfExplained.append(command.Synopsis);
        else
            text += UsageLine(command.Synopsis, command.Summary);
    }
    // With the current table this is "--help | --version".
    text += UsageLine(selfExplained.join(QStringLiteral(" | ")), {});
    for (const TCommand& command : Commands())
        text += OptionsSection(command);
    // A blank line separates the last options section from the exit codes.
    return text + u'\n' + kExitCodes;
}
