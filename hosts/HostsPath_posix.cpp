/*
 * Writes the fixed path /etc/hosts into path, returning 0 with an empty path when size is too
 * small.
 */
#include "hosts/HostsPath.h"

#include <cstdio>

int GetHostsFilePath(char* path, std::size_t size) {
  if (size == 0)
    return 0;
  const int written = std::snprintf(path, size, "%s", "/etc/hosts");
  if (written < 0 || static_cast<std::size_t>(written) >= size) {
    path[0] = '\0';
    return 0;
  }
  return written;
}
