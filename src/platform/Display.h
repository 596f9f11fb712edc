#pragma once

// Whether the editor's windows can be shown. Platforms that draw through a display server (X11, Wayland) need one
// named in the environment; any other platform chosen explicitly (QT_QPA_PLATFORM) is Qt's to judge.
bool HasDisplay();
