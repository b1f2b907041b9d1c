#pragma once

#include "console/mdiMain.h"

struct ConsoleCommandLine;

// Makes the console window the program shows inside its frame.
mdiMain::WindowFactory ConsoleWindowFactory();

// The console as users run it: the Qt clock, message boxes and dialogs, the
// hidapi USB bus, the settings file of the command line (else
// TAVIMORA_SETTINGS, else the user's own), the library folder beside the
// executable (else under the user's data folder), the frame with the console
// window, and the event loop. Needs a QApplication with the skin fonts
// installed. Returns the process exit code: 0 after the normal shutdown, 1
// when a screenshot asked for could not be written.
int RunConsole(const ConsoleCommandLine &options);
