/*
 * Defines the action that creates or empties a named list. Execute logs the name and calls
 * ClearList. The insert summary carries a label, while the update summary shows only the bracketed
 * name.
 */
#include "actions/lists/CreateListVariable.h"

#include "engine/TextPane.h"

namespace {

QString InsertSummary(const TCreateListVar& action) {
    return QStringLiteral("Create List Variable: [") + action.VarName + QStringLiteral("] ");
}

QString UpdateSummary(const TCreateListVar& action) {
    return QStringLiteral(": [") + action.VarName + QStringLiteral("] ");
}

} // namespace

TCreateListVar::TCreateListVar() {
    SetActionName(QStringLiteral("CreateListVar"));
}

bool TCreateListVar::Execute() {
    return CatchInto(Error, [&] {
        // VarName is used as typed: no Substitute call runs on it before logging or clearing.
        OutputPane->AddLine(QStringLiteral("Create List Variable: ") + VarName);
        ClearList(VarName);
        return true;
    });
}

void TCreateListVar::SetupProperties(TPropertyPage& page) {
    page.AddLabelledEdit(QStringLiteral("Variable Name"), QStringLiteral("VarNameEdit"), QStringLiteral("VarName"),
                         PageLayout::FirstTop, 300);
}

TActionKind CreateListVariableKind() {
    return DialogKind<TCreateListVar>(QStringLiteral("CreateListVariable"), SummaryOf(&InsertSummary, &UpdateSummary));
}
