#pragma once

class TActionRegistry;

// Dialogs and alerts.
void RegisterDialogActions(TActionRegistry& registry);
