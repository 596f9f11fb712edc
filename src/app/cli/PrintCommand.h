#pragma once

#include "app/cli/Command.h"

// `brindlework print`: writes a script's printout as a PDF document.
TCommand PrintCommandEntry();
