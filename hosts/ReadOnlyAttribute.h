#pragma once

// The hosts file's read-only protection. On Windows it is the read-only
// attribute; elsewhere a file is read-only when it has no write permission
// bit at all (which is also how Wine shows the attribute).

// 1 if the file exists, is not a directory and is read-only; 0 otherwise.
int IsReadOnlyFile(const char* path);

// Sets (flag non-zero) or clears (flag zero) read-only, leaving every other
// attribute or mode bit as it was. 1 on success; 0 if the file cannot be
// examined, names a directory, or the change failed.
int SetReadOnlyFile(const char* path, int readOnly);
