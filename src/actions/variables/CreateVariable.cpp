#include "actions/variables/CreateVariable.h"

#include "engine/TextPane.h"

namespace {

QString Summary(const TCreateVariable& action) {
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
    OutputPane->AddLine(linePrefix + VarName + QStringLiteral("='") + VarValue + u'\'');
    StoreVariable(VarName, VarValue);
}

void TCreateVariable::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    constexpr int valueTop = 55;
    page.AddLabel(QStringLiteral("Variable Name"), FirstTop);
    page.AddEdit(QStringLiteral("VarNameEdit"), QStringLiteral("VarName"), Below(FirstTop));
    page.AddLabel(QStringLiteral("Variable Value"), valueTop);
    page.AddEdit(QStringLiteral("VarValueEdit"), QStringLiteral("VarValue"), Below(valueTop));
}

TActionKind CreateVariableKind() {
    return DialogKind<TCreateVariable>(QStringLiteral("CreateVariable"), SummaryOf(&Summary));
}
