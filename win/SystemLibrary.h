#pragma once

#include "win/Win32.h"

// Loads one of the system's own libraries by its full path in the system
// folder, never from the program's folder or the current one (a 32-bit
// process on 64-bit Windows is sent to its own system folder). Null when it
// cannot be loaded. For libraries loaded on demand rather than imported.
HMODULE LoadSystemLibrary(const char* fileName);

// Looks up an entry point of the library, typed by the caller (the type comes
// from the library's header); false when it is missing.
template <typename Function>
bool FindFunction(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
  return function != nullptr;
}
