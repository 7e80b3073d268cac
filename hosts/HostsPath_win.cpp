/*
 * Builds the hosts path from the Windows directory and the fixed relative path, adding a backslash
 * only when the directory lacks a trailing one.
 */
#include "hosts/HostsPath.h"

#include <cstdio>
#include <cstring>
#include <windows.h>

int GetHostsFilePath(char* path, std::size_t size) {
  if (size == 0)
    return 0;
  path[0] = '\0';
  char windowsDir[256];
  // Returns the length without the NUL, or the size needed when too small.
  const UINT length = GetWindowsDirectoryA(windowsDir, sizeof windowsDir);
  if (length == 0 || length >= sizeof windowsDir)
    return 0;
  const char* separator = windowsDir[length - 1] == '\\' ? "" : "\\";
  const int written =
      std::snprintf(path, size, "%s%s%s", windowsDir, separator, "system32\\drivers\\etc\\hosts");
  if (written < 0 || static_cast<std::size_t>(written) >= size) {
    path[0] = '\0';
    return 0;
  }
  return written;
}
