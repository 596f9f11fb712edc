#pragma once

#include "app/cli/Command.h"

// `brindlework run`: runs a script without a window, its panes going to the standard streams and the log file.
TCommand RunCommandEntry();
