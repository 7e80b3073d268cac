#pragma once

#include "win/Win32.h"

// Opens a web address in the user's browser (ShellExecuteA with the verb
// "open"). The shell is loaded the first time an address is opened, not at
// start-up: the main window has no other use for it. The outcome is not
// reported; callers pass only addresses they have checked.
void ShellOpenAddress(const char* address, int showCommand);
