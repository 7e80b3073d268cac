#pragma once
#include <cstddef>

// Room for the hosts file path, as the main dialog holds it.
constexpr std::size_t kHostsPathSize = 512;

// Fills path with the system hosts file: the Windows directory followed by
// "system32\drivers\etc\hosts" on Windows, /etc/hosts elsewhere. Returns the
// number of characters written; 0 with an empty path when the Windows
// directory cannot be had or the path does not fit, so every later file
// operation fails instead of touching some other file.
int GetHostsFilePath(char* path, std::size_t size = kHostsPathSize);
