#pragma once

class TActionRegistry;

// Sections, jumps, comments and Terminate.
void RegisterFlowActions(TActionRegistry& registry);
