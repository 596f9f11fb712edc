#include "actions/variables/InputVariable.h"

#include "engine/TextPane.h"
#include "engine/UiServices.h"
#include "engine/VariableManager.h"

namespace {

QString Summary(const TInputVariable& action) {
    return u'%' + action.VarName + u'%';
}

} // namespace

TInputVariable::TInputVariable() {
    SetActionName(QStringLiteral("InputVariable"));
}

bool TInputVariable::Execute() {
    return CatchInto(Error, [&] { return Ask(); });
}

bool TInputVariable::Ask() {
    Prompt = Substitute(Prompt);
    VarValue = Substitute(VarValue);
    const QString answer =
        TheUiServices().InputText(QStringLiteral("Input to variable %") + VarName + u'%', Prompt + u'>', VarValue);
    // A cancelled box answers with the initial text, so only a blank answer counts as no answer.
    if (TVariableManager::NormalizeName(answer).isEmpty()) {
        Error = QStringLiteral("Cancelled");
        return false;
    }
    StoreVariable(VarName, answer);
    OutputPane->AddLine(QStringLiteral("InputVariable: \"") + answer + u'"');
    return true;
}

void TInputVariable::SetupProperties(TPropertyPage& page) {
    page.AddLabelledEdit(QStringLiteral("Variable Name (without %)"), QStringLiteral("VarNameEdit"),
                         QStringLiteral("VarName"), PageLayout::FirstTop);
    // The other edits stand a pixel closer to their labels than the usual pairs.
    page.AddLabel(QStringLiteral("Variable Initial Value"), 58);
    page.AddEdit(QStringLiteral("varValueEdit"), QStringLiteral("VarValue"), 75);
    page.AddLabel(QStringLiteral("Prompt Text"), 105);
    page.AddEdit(QStringLiteral("PromptEdit"), QStringLiteral("Prompt"), 122);
}

TActionKind InputVariableKind() {
    return DialogKind<TInputVariable>(QStringLiteral("InputVariable"), SummaryOf(&Summary));
}
