#include "actions/variables/SetVariable.h"

#include "engine/TextPane.h"

TSetVariable::TSetVariable() {
    SetActionName(QStringLiteral("SetVariable"));
}

bool TSetVariable::Execute() {
    return CatchToErrorsPane([&] {
        Assign(QStringLiteral("Set Variable: "));
        return true;
    });
}
