#include "app/cli/ShowCommand.h"

#include "app/cli/CommandMessages.h"
#include "app/cli/CommandOutputs.h"
#include "app/cli/PrintText.h"
#include "editcore/TextTable.h"

#include <QCommandLineParser>

namespace {

int ShowScriptCommand(const TCommand& command, const QStringList& arguments, TCommandOutputs& outputs) {
    QCommandLineParser parser;
    QString script;
    const QString problem = ParseScriptAndOptions(command, arguments, parser, script);
    if (!problem.isEmpty())
        return UsageError(outputs.Err(), problem);
    const std::optional<QString> text = ReadPrintText(script, outputs.Err());
    if (!text)
        return kUsage;
    for (const QString& line : text->split(kTextTableLineBreak))
        WriteLine(outputs.Out(), line);
    return kDone;
}

} // namespace

TCommand ShowCommandEntry() {
    return {.Names = {QStringLiteral("show")},
            .Synopsis = QStringLiteral("show SCRIPT.bwk"),
            .Summary = QStringLiteral("write the script as a text table, as it prints"),
            .Run = ShowScriptCommand};
}
