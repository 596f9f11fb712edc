#pragma once

#include "app/cli/Command.h"

// `brindlework show`: writes a script as the text table of its printout.
TCommand ShowCommandEntry();
