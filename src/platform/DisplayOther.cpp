#include "platform/Display.h"

// The desktop is always there to draw on.
bool HasDisplay() {
    return true;
}
