/*
 * Runs SetVariable rows through TCreateVariable's Assign with their own log prefix. Errors go to
 * the errors pane instead of into Error.
 */
#include "actions/variables/SetVariable.h"

#include "engine/TextPane.h"

TSetVariable::TSetVariable() {
    SetActionName(QStringLiteral("SetVariable"));
}

bool TSetVariable::Execute() {
    return CatchToErrorsPane([&] {
        Assign(QStringLiteral("Set Variable: "));
        return true;
    });
}

TActionKind SetVariableKind() {
    TActionKind kind = CreateVariableKind();
    // Only the keys and the row name change.
    kind.Keys = QStringList{QStringLiteral("SetVariable")};
    kind.RowName = QStringLiteral("SetVariable");
    return kind;
}
