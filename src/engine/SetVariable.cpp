/*
 * Execute runs Assign with the prefix "Set Variable: " inside CatchToErrorsPane and returns its
 * result.
 */
#include "SetVariable.h"

#include "TextPane.h"

TSetVariable::TSetVariable() {
    SetActionName(QStringLiteral("SetVariable"));
}

bool TSetVariable::Execute() {
    return CatchToErrorsPane([&] {
        Assign(QStringLiteral("Set Variable: "));
        return true;
    });
}
