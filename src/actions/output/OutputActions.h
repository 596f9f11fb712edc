#pragma once

class TActionRegistry;

// Lines for the output pane, and ClearOutput.
void RegisterOutputActions(TActionRegistry& registry);
