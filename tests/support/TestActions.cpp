/*
 * Registers the test-only action classes and gives three of them their behaviour. TStopAction
 * needs its static Runner to point at a live runner before it executes.
 */
#include "support/TestActions.h"

#include "core/Error.h"
#include "engine/ActionRegistry.h"
#include "engine/ScriptRunner.h"
#include "engine/TextPane.h"
#include "engine/VariableManager.h"

void RegisterTestActions() {
    for (const QMetaObject* meta : {&TProbeAction::staticMetaObject, &TCountAction::staticMetaObject,
                                    &TFailAction::staticMetaObject, &TStopAction::staticMetaObject})
        TheActionRegistry().AddClass(*meta);
}

bool TCountAction::Execute() {
    QString value;
    TheVariableManager().GetValue(QStringLiteral("Counter"), value);
    // An absent or non-numeric Counter reads as 0. With Limit 3, a stored 2 becomes 3 and Again
    // turns "no"; with the default Limit 0, Again is always "no".
    const int count = value.toInt() + 1;
    StoreVariable(QStringLiteral("Counter"), QString::number(count));
    StoreVariable(QStringLiteral("Again"), count < Limit ? QStringLiteral("yes") : QStringLiteral("no"));
    OutputPane->AddLine(QStringLiteral("Count: %1").arg(count));
    return true;
}

bool TFailAction::Execute() {
    if (Throw)
        throw EBwError(Error);
    return false;
}

bool TStopAction::Execute() {
    Runner->RequestStop();
    return true;
}
