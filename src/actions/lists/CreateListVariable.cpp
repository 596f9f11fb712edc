#include "actions/lists/CreateListVariable.h"

#include "engine/TextPane.h"

TCreateListVar::TCreateListVar() {
    SetActionName(QStringLiteral("CreateListVar"));
}

bool TCreateListVar::Execute() {
    return CatchInto(Error, [&] {
        OutputPane->AddLine(QStringLiteral("Create List Variable: ") + VarName);
        ClearList(VarName);
        return true;
    });
}

void TCreateListVar::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    page.AddLabel(QStringLiteral("Variable Name"), FirstTop);
    page.AddEdit(QStringLiteral("VarNameEdit"), QStringLiteral("VarName"), Below(FirstTop), Left, 300);
}
