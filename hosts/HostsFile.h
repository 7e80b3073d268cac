#pragma once

#include "hosts/HostsPath.h"
#include "hosts/ReadOnlyAttribute.h"

// The hosts-file operations. Each takes the hosts file path, returns an int
// used as a boolean (1 success, 0 failure) and keeps nothing open or stored
// between calls. A failure never changes the file.

// 1 if the file holds a start line; 0 if it holds none or cannot be read.
int IsAdBlockActive(const char* path);

// Appends the block section, creating the file when missing. 0 if the file
// cannot be opened or any write fails; the file then keeps its old length.
int AddBlockSection(const char* path);

// Rewrites the file without its block sections (see StripBlockSections),
// atomically. 0 if the file cannot be read or replaced; it is then unchanged.
int RemoveBlockSection(const char* path);
