/*
 * Adds the message box kind, the only dialog action here, to the registry.
 */
#include "actions/dialogs/DialogActions.h"

#include "actions/dialogs/MessageBox.h"
#include "engine/ActionRegistry.h"

void RegisterDialogActions(TActionRegistry& registry) {
    registry.AddKind(MessageBoxKind());
}
