#include "engine/ActionRegistry.h"

#include "actions/dialogs/MessageBox.h"
#include "actions/flow/Comment.h"
#include "actions/flow/JumpEqual.h"
#include "actions/flow/Section.h"
#include "actions/lists/CreateListVariable.h"
#include "actions/lists/ListLineReplace.h"
#include "actions/lists/ListLoad.h"
#include "actions/lists/ListSave.h"
#include "actions/lists/OutputList.h"
#include "actions/lists/PopulateList.h"
#include "actions/output/OutputMessage.h"
#include "actions/variables/CreateVarBatch.h"
#include "actions/variables/CreateVariable.h"
#include "actions/variables/GetUserEnvVar.h"
#include "actions/variables/Inbetween.h"
#include "actions/variables/InputVariable.h"
#include "actions/variables/OutVariables.h"
#include "actions/variables/SetUserEnvVar.h"
#include "actions/variables/SetVariable.h"

// Every action class the program knows, registered before the first lookup.
void registerAllActions() {
    RegisterAction<TMsgDialog>();
    RegisterAction<TSection>();
    RegisterAction<TJumpIfEqual>();
    RegisterAction<TComment>();
    RegisterAction<TOutputMessage>();
    RegisterAction<TCreateVariable>();
    RegisterAction<TSetVariable>();
    RegisterAction<TInputVariable>();
    RegisterAction<TCreateVarBatch>();
    RegisterAction<TInbetween>();
    RegisterAction<TOutVariables>();
    RegisterAction<TGetUserEnvVar>();
    RegisterAction<TSetUserEnvVar>();
    RegisterAction<TCreateListVar>();
    RegisterAction<TPopulateList>();
    RegisterAction<TOutputList>();
    RegisterAction<TListLoad>();
    RegisterAction<TListSave>();
    RegisterAction<TListLineRep>();
}
