/*
 * Implements the show command: it reads the script's printout text and writes it to standard
 * output one line at a time, or returns exit code 2 when the script cannot be read.
 */
#include "app/cli/ShowCommand.h"

#include "app/cli/CommandMessages.h"
#include "app/cli/CommandOutputs.h"
#include "app/cli/PrintText.h"
#include "editcore/TextTable.h"

namespace {

int ShowScriptCommand(const QCommandLineParser& arguments, TCommandOutputs& outputs) {
    const std::optional<QString> text = ReadPrintText(ScriptArgument(arguments), outputs.Err());
    if (!text)
        return kUsage;
    // Each table line break becomes a plain line feed, one for each WriteLine.
    for (const QString& line : text->split(kTextTableLineBreak))
        WriteLine(outputs.Out(), line);
    return kDone;
}

} // namespace

TCommand ShowCommandEntry() {
    return {.Names = {QStringLiteral("show")},
            .Synopsis = QStringLiteral("show SCRIPT.bwk"),
            .Summary = QStringLiteral("write the script as a text table, as it prints"),
            .Arguments = TArguments::OneScript,
            .Run = ShowScriptCommand};
}
