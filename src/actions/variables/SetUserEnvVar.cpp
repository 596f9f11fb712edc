#include "actions/variables/SetUserEnvVar.h"

#include "engine/TextPane.h"
#include "platform/UserEnvironment.h"

namespace {

QString Summary(const TSetUserEnvVar& action) {
    return action.Variable + QStringLiteral(" = ") + InQuotes(action.Value);
}

} // namespace

TSetUserEnvVar::TSetUserEnvVar() {
    SetActionName(QStringLiteral("SetUserEnvVar"));
}

bool TSetUserEnvVar::Execute() {
    return CatchInto(Error, [&] {
        OutputPane->AddLine(QStringLiteral("SetSysEnvVar: ") + Variable + QStringLiteral(" = \"") + Value + u'"');
        // A missing store is not created: the row fails, saying so, rather than claim a value it did not keep.
        WriteUserEnvironment(Variable, Value);
        AnnounceEnvironmentChange();
        return true;
    });
}

void TSetUserEnvVar::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    const int varEditTop = Below(FirstTop);
    const int valLabelTop = varEditTop + 40;
    page.AddLabel(QStringLiteral("Environment User Variable Name"), FirstTop);
    page.AddEdit(QStringLiteral("VarEdit"), QStringLiteral("Variable"), varEditTop);
    page.AddLabel(QStringLiteral("Value"), valLabelTop);
    page.AddEdit(QStringLiteral("ValEdit"), QStringLiteral("Value"), Below(valLabelTop));
}

TActionKind SetUserEnvVarKind() {
    return DialogKind<TSetUserEnvVar>(QStringLiteral("SetUserEnvVar"), SummaryOf(&Summary));
}
