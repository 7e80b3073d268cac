/*
 * Joins the system folder and the file name, then loads that exact file.
 */
#include "win/SystemLibrary.h"

HMODULE LoadSystemLibrary(const char* fileName) {
  char path[MAX_PATH];
  const UINT folder = ::GetSystemDirectoryA(path, MAX_PATH);
  // Room needed is folder, backslash, name and terminator, e.g. 19+1+11+1=32 fits.
  if (folder == 0 || folder + 1 + ::lstrlenA(fileName) + 1 > MAX_PATH)
    return nullptr;
  path[folder] = '\\';
  ::lstrcpyA(path + folder + 1, fileName);
  return ::LoadLibraryA(path);
}
