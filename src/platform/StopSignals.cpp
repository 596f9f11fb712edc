/*
 * Passes the first stop request (Ctrl+C or SIGTERM, console control events on Windows) to the
 * stored handler; a later one is left to the system's default action, which ends the process.
 */
#include "platform/StopSignals.h"

#include <QtGlobal>

#include <atomic>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#endif

namespace {

std::atomic<void (*)()> g_handler = nullptr;
std::atomic<bool> g_requested = false;

bool FirstRequest() {
    return !g_requested.exchange(true);
}

#ifdef Q_OS_WIN
BOOL WINAPI OnConsoleEvent(DWORD) {
    if (!FirstRequest())
        return FALSE;
    g_handler.load()();
    return TRUE;
}
#else
void OnSignal(int signal) {
    if (!FirstRequest()) {
        // Restores the default action and raises the signal again, so the second request ends the
        // process at once.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_handler.load()();
}
#endif

} // namespace

void InstallStopSignalHandler(void (*handler)()) {
    g_handler = handler;
#ifdef Q_OS_WIN
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
#endif
}
