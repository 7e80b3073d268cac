#pragma once
// The program's resources are linked into its own executable, so they are
// loaded through the process's module handle; test executables that link an
// .rc of their own find theirs the same way.

#include <string>

#include "win/Win32.h"

HINSTANCE ResourceModule();
// The string resource id, or an empty string when there is none.
std::string LoadResourceString(UINT id);
