/*
 * Loads a script into a job table ordered by line and formats it as the printout's text table;
 * show and print both use this.
 */
#include "app/cli/PrintText.h"

#include "app/cli/CommandMessages.h"
#include "core/Error.h"
#include "editcore/TextTable.h"
#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"

std::optional<QString> ReadPrintText(const QString& script, QIODevice& err) {
    try {
        TJobTable table;
        table.OrderByLine();
        ReadScriptDocument(table, script);
        return FormatTableAsText(table, kScriptPrintFields, kScriptPrintWidths);
    } catch (const EBwError& error) {
        ReportProblem(err, script, error.Message());
        return std::nullopt;
    }
}
