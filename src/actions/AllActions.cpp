/*
 * Adds every action group to the shared registry. A static flag makes every call after the first
 * return at once, so each kind is added only once.
 */
#include "actions/AllActions.h"

#include "actions/dialogs/DialogActions.h"
#include "actions/flow/FlowActions.h"
#include "actions/lists/ListActions.h"
#include "actions/output/OutputActions.h"
#include "actions/variables/VariableActions.h"
#include "engine/ActionRegistry.h"

void RegisterAllActions() {
    static bool done = false;
    if (done)
        return;
    // The flag is set before any group is added, so a call made while registration is still
    // running also returns without adding anything.
    done = true;
    TActionRegistry& registry = TheActionRegistry();
    RegisterDialogActions(registry);
    RegisterFlowActions(registry);
    RegisterListActions(registry);
    RegisterOutputActions(registry);
    RegisterVariableActions(registry);
}
