/*
 * Registers eight kinds for simple variables and the user environment. TSetVariable goes in
 * through AddClass alone, without a kind of its own.
 */
#include "actions/variables/VariableActions.h"

#include "actions/variables/CreateVarBatch.h"
#include "actions/variables/CreateVariable.h"
#include "actions/variables/GetUserEnvVar.h"
#include "actions/variables/Inbetween.h"
#include "actions/variables/InputVariable.h"
#include "actions/variables/OutVariables.h"
#include "actions/variables/SetUserEnvVar.h"
#include "actions/variables/SetVariable.h"
#include "engine/ActionRegistry.h"

void RegisterVariableActions(TActionRegistry& registry) {
    registry.AddKind(CreateVariableKind());
    // SetVariableKind is a copy of CreateVariableKind with its own key and row name.
    registry.AddKind(SetVariableKind());
    registry.AddKind(InputVariableKind());
    registry.AddKind(CreateVarBatchKind());
    registry.AddKind(InbetweenKind());
    registry.AddKind(OutVariablesKind());
    registry.AddKind(GetUserEnvVarKind());
    registry.AddKind(SetUserEnvVarKind());
    // Rows may hold it, though no kind writes it any more.
    registry.AddClass<TSetVariable>();
}
