#pragma once

// Calls the handler when the user or the system asks the process to stop (Ctrl+C, SIGTERM; the console
// control events on Windows). The handler runs in signal context: it may only store to a lock-free atomic.
// A second request ends the process at once, as usual.
void InstallStopSignalHandler(void (*handler)());
