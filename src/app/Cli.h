#pragma once

#include <QStringList>

class QIODevice;

// The command-line commands that need no display (run, actions, show, print, --help, --version); print needs
// a QGuiApplication. `arguments` excludes the program name. Returns the process exit code: 0 done, 1 the run
// halted on a failed row (or was stopped), 2 bad usage, an unreadable script or an unwritable file.
int RunCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err);
