#pragma once

#include "app/cli/Command.h"

// `brindlework actions`: lists the catalogue's actions, as the editor filters them.
TCommand ActionsCommandEntry();
