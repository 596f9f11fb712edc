#pragma once

#include <QStringList>

class TMainWindow;

// Opens the scripts named on the editor's command line (as CommandLineArguments gives them), each in a tab. A name
// that is not valid UTF-8 is refused with an error box saying so: the editor could not save the script back.
void OpenCommandLineScripts(TMainWindow& window, const QStringList& scripts);
