#pragma once

class TActionRegistry;

// List variables and list files.
void RegisterListActions(TActionRegistry& registry);
