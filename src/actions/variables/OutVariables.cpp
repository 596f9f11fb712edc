/*
 * Lists the store's variables. Execute gets the listing from the variable manager, writes a header
 * and then each line to the output pane, and keeps the whole listing as one text in Variables.
 */
#include "actions/variables/OutVariables.h"

#include "engine/TextPane.h"
#include "engine/VariableManager.h"

TOutVariables::TOutVariables() {
    SetActionName(QStringLiteral("OutVariables"));
}

bool TOutVariables::Execute() {
    QStringList listing;
    TheVariableManager().DescribeVariables(listing);
    OutputPane->AddLine(QStringLiteral("OutVariables: Created variables:-"));
    for (const QString& line : std::as_const(listing))
        OutputPane->AddLine(line);
    // This copy of the listing is what the Variables property exposes.
    Variables = LinesText(listing);
    return true;
}

TActionKind OutVariablesKind() {
    // A fixed summary with AlwaysInsert flow means no page opens. The row name OutVariable differs
    // from the key.
    return {.Keys = {QStringLiteral("OutVariables")},
            .RowName = QStringLiteral("OutVariable"),
            .Class = &TOutVariables::staticMetaObject,
            .Create = &NewAction<TOutVariables>,
            .FixedSummary = QStringLiteral("Output Created Variables"),
            .Flow = TEditFlow::AlwaysInsert};
}
