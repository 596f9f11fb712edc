#include "ActionRegistry.h"

#include "Comment.h"
#include "JumpIfEqual.h"
#include "OutputMessage.h"
#include "Section.h"

// Every action class the program knows, registered before the first lookup.
void registerAllActions() {
    RegisterAction<TSection>();
    RegisterAction<TJumpIfEqual>();
    RegisterAction<TComment>();
    RegisterAction<TOutputMessage>();
}
