/*
 * Sets one variable to its text as typed. Execute logs and stores through Assign, which
 * TSetVariable reuses with its own prefix, and errors are caught into Error. The page binds two
 * edits to VarName and VarValue.
 */
#include "actions/variables/CreateVariable.h"

#include "engine/TextPane.h"

namespace {

QString Summary(const TCreateVariable& action) {
    // Reads as "%name% ;value", with both parts unexpanded.
    return u'%' + action.VarName + QStringLiteral("% ;") + action.VarValue;
}

} // namespace

TCreateVariable::TCreateVariable() {
    SetActionName(QStringLiteral("CreateVariable"));
}

bool TCreateVariable::Execute() {
    return CatchInto(Error, [&] {
        Assign(QStringLiteral("CreateVariable: "));
        return true;
    });
}

void TCreateVariable::Assign(const QString& linePrefix) {
    // The logged value is in single quotes and unexpanded, for example "CreateVariable: dir='x'".
    OutputPane->AddLine(linePrefix + VarName + QStringLiteral("='") + VarValue + u'\'');
    StoreVariable(VarName, VarValue);
}

void TCreateVariable::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    constexpr int valueTop = 55;
    page.AddLabelledEdit(QStringLiteral("Variable Name"), QStringLiteral("VarNameEdit"), QStringLiteral("VarName"),
                         FirstTop);
    page.AddLabelledEdit(QStringLiteral("Variable Value"), QStringLiteral("VarValueEdit"), QStringLiteral("VarValue"),
                         valueTop);
}

TActionKind CreateVariableKind() {
    return DialogKind<TCreateVariable>(QStringLiteral("CreateVariable"), SummaryOf(&Summary));
}
