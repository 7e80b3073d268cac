/*
 * Reads and changes the read-only attribute. A path whose attributes cannot be read, or that names
 * a directory, is reported as not read-only and cannot be changed.
 */
#include "hosts/ReadOnlyAttribute.h"

#include <windows.h>

int IsReadOnlyFile(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return 0;
  return (attributes & FILE_ATTRIBUTE_READONLY) ? 1 : 0;
}

int SetReadOnlyFile(const char* path, int readOnly) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return 0;
  // Only the read-only bit changes. For example, an ARCHIVE|READONLY file keeps ARCHIVE when
  // read-only is cleared.
  DWORD wanted =
      readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY);
  // Zero would mean "change nothing" to the file system: plain is NORMAL.
  if (wanted == 0)
    wanted = FILE_ATTRIBUTE_NORMAL;
  return SetFileAttributesA(path, wanted) ? 1 : 0;
}
