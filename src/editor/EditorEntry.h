#pragma once

// Opens the editor, with the scripts named on the command line in tabs, and runs it until its window closes.
// Gives back the process exit code: 2 without a display to open it on.
int RunEditor(int argc, char** argv);
