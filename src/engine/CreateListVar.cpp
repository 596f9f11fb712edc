/*
 * A step that writes a line on the output pane and empties the list variable named by VarName,
 * turning a thrown exception into its Error text; its property page offers one edit bound to
 * VarName.
 */
#include "CreateListVar.h"

#include "TextPane.h"

#include <exception>

TCreateListVar::TCreateListVar() {
    SetActionName(QStringLiteral("CreateListVar"));
}

bool TCreateListVar::Execute() {
    try {
        OutputPane->AddLine(QStringLiteral("Create List Variable: ") + VarName);
        ClearList(VarName);
        return true;
    } catch (const std::exception& error) {
        Error = QString::fromUtf8(error.what());
        return false;
    }
}

void TCreateListVar::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    page.AddLabel(QStringLiteral("Variable Name"), FirstTop);
    page.AddEdit(QStringLiteral("VarNameEdit"), QStringLiteral("VarName"), Below(FirstTop), Left, 300);
}
