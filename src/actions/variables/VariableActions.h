#pragma once

class TActionRegistry;

// Simple variables and the user's persistent environment.
void RegisterVariableActions(TActionRegistry& registry);
