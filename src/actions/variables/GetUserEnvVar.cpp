#include "actions/variables/GetUserEnvVar.h"

#include "engine/TextPane.h"
#include "platform/UserEnvironment.h"

namespace {

QString Summary(const TGetUserEnvVar& action) {
    return action.Variable + QStringLiteral(" --> %") + action.Value + u'%';
}

} // namespace

TGetUserEnvVar::TGetUserEnvVar() {
    SetActionName(QStringLiteral("GetUserEnvVar"));
}

bool TGetUserEnvVar::Execute() {
    return CatchInto(Error, [&] {
        const QString text = ReadUserEnvironment(Variable);
        OutputPane->AddLine(QStringLiteral("GetSysEnvVar: ") + Variable + QStringLiteral(" = \"") + text +
                            QStringLiteral("\" --> %") + Value + u'%');
        StoreVariable(Value, text);
        return true;
    });
}

void TGetUserEnvVar::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    const int varEditTop = Below(FirstTop);
    const int valLabelTop = varEditTop + 40;
    page.AddLabel(QStringLiteral("Environment User Variable Name"), FirstTop);
    page.AddEdit(QStringLiteral("VarEdit"), QStringLiteral("Variable"), varEditTop);
    page.AddLabel(QStringLiteral("Result Value to variable"), valLabelTop);
    page.AddEdit(QStringLiteral("ValEdit"), QStringLiteral("Value"), Below(valLabelTop));
}

TActionKind GetUserEnvVarKind() {
    return DialogKind<TGetUserEnvVar>(QStringLiteral("GetUserEnvVar"), SummaryOf(&Summary));
}
