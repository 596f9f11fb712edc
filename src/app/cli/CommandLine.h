#pragma once

#include <QStringList>

class QIODevice;

// Runs the command of the command table that the first argument names; none needs a display, and those on Qt Gui
// (print) need a QGuiApplication. `arguments` excludes the program name. Returns the process exit code: 0 done,
// 1 the run halted on a failed row (or was stopped), 2 bad usage, an unreadable script or an unwritable file, 3
// `out`, `err` or the log file could not be written (checked at every write and flush, and at the close of `out`
// when it is a file; a run stops before its next row then).
int RunCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err);

// Whether the arguments are for the command line: a command, or an option (--help, --version, ...). No arguments,
// or script paths, are for the editor.
bool IsCommandLine(const QStringList& arguments);

// Runs the command line as the program does: on the application its command needs, writing to the standard streams.
int RunCommandLineProgram(int argc, char** argv, const QStringList& arguments);
