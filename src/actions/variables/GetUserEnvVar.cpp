/*
 * Copies a user environment variable into a script variable. Execute reads it by name, logs the
 * name, its text and the target, then stores the text under the variable named by Value. Errors
 * are caught into Error.
 */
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
        // The name and the target are logged as typed, without expansion.
        OutputPane->AddLine(QStringLiteral("GetSysEnvVar: ") + Variable + QStringLiteral(" = \"") + text +
                            QStringLiteral("\" --> %") + Value + u'%');
        StoreVariable(Value, text);
        return true;
    });
}

void TGetUserEnvVar::SetupProperties(TPropertyPage& page) {
    // AddLabelledEdit's return value is the top of the next label and edit pair.
    const int valueTop =
        page.AddLabelledEdit(QStringLiteral("Environment User Variable Name"), QStringLiteral("VarEdit"),
                             QStringLiteral("Variable"), PageLayout::FirstTop);
    page.AddLabelledEdit(QStringLiteral("Result Value to variable"), QStringLiteral("ValEdit"), QStringLiteral("Value"),
                         valueTop);
}

TActionKind GetUserEnvVarKind() {
    return DialogKind<TGetUserEnvVar>(QStringLiteral("GetUserEnvVar"), SummaryOf(&Summary));
}
