/*
 * Stores a user environment variable. Execute logs the name and value, writes the value exactly as
 * typed without calling Substitute, then announces the change. Errors are caught into Error.
 */
#include "actions/variables/SetUserEnvVar.h"

#include "engine/TextPane.h"
#include "platform/UserEnvironment.h"

namespace {

QString Summary(const TSetUserEnvVar& action) {
    // The summary shows the value through InQuotes.
    return action.Variable + QStringLiteral(" = ") + InQuotes(action.Value);
}

} // namespace

TSetUserEnvVar::TSetUserEnvVar() {
    SetActionName(QStringLiteral("SetUserEnvVar"));
}

bool TSetUserEnvVar::Execute() {
    return CatchInto(Error, [&] {
        // The log line comes first, so it appears even when the write throws.
        OutputPane->AddLine(QStringLiteral("SetSysEnvVar: ") + Variable + QStringLiteral(" = \"") + Value + u'"');
        // A missing store is not created: the row fails, saying so, rather than claim a value it did not keep.
        WriteUserEnvironment(Variable, Value);
        // The announcement is reached only after a write that did not throw.
        AnnounceEnvironmentChange();
        return true;
    });
}

void TSetUserEnvVar::SetupProperties(TPropertyPage& page) {
    const int valueTop =
        page.AddLabelledEdit(QStringLiteral("Environment User Variable Name"), QStringLiteral("VarEdit"),
                             QStringLiteral("Variable"), PageLayout::FirstTop);
    page.AddLabelledEdit(QStringLiteral("Value"), QStringLiteral("ValEdit"), QStringLiteral("Value"), valueTop);
}

TActionKind SetUserEnvVarKind() {
    return DialogKind<TSetUserEnvVar>(QStringLiteral("SetUserEnvVar"), SummaryOf(&Summary));
}
