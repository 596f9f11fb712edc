/*
 * Reads QT_QPA_PLATFORM: when it is unset or names xcb or wayland, DISPLAY or WAYLAND_DISPLAY must
 * be non-empty. Any other platform passes.
 */
#include "platform/Display.h"

#include <QString>

bool HasDisplay() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool needsServer = platform.isEmpty() || platform.startsWith(u"xcb") || platform.startsWith(u"wayland");
    return !needsServer || !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
