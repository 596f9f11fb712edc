/*
 * Registers each action class the program knows with the global action registry through
 * RegisterAction, one call per class. It must run before the registry is first read: the
 * registry's readers stop the program while it is still empty.
 */
#include "ActionRegistry.h"

#include "Comment.h"
#include "CreateListVar.h"
#include "CreateVarBatch.h"
#include "CreateVariable.h"
#include "GetUserEnvVar.h"
#include "Inbetween.h"
#include "InputVariable.h"
#include "JumpIfEqual.h"
#include "ListLineReplace.h"
#include "ListLoad.h"
#include "ListSave.h"
#include "MsgDialog.h"
#include "OutVariables.h"
#include "OutputList.h"
#include "OutputMessage.h"
#include "PopulateList.h"
#include "Section.h"
#include "SetUserEnvVar.h"
#include "SetVariable.h"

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
