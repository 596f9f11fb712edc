/*
 * Registers the six list kinds: create, populate, output, load, save and line replace.
 */
#include "actions/lists/ListActions.h"

#include "actions/lists/CreateListVariable.h"
#include "actions/lists/ListLineReplace.h"
#include "actions/lists/ListLoad.h"
#include "actions/lists/ListSave.h"
#include "actions/lists/OutputList.h"
#include "actions/lists/PopulateList.h"
#include "engine/ActionRegistry.h"

void RegisterListActions(TActionRegistry& registry) {
    registry.AddKind(CreateListVariableKind());
    registry.AddKind(PopulateListKind());
    registry.AddKind(OutputListKind());
    registry.AddKind(ListLoadKind());
    registry.AddKind(ListSaveKind());
    registry.AddKind(ListLineReplaceKind());
}
