#include "hosts/ReadOnlyAttribute.h"

#include <sys/stat.h>

namespace {
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
}

int IsReadOnlyFile(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0 || S_ISDIR(st.st_mode))
    return 0;
  return (st.st_mode & kAnyWrite) == 0 ? 1 : 0;
}

int SetReadOnlyFile(const char* path, int readOnly) {
  struct stat st;
  if (stat(path, &st) != 0 || S_ISDIR(st.st_mode))
    return 0;
  const mode_t mode = st.st_mode & 07777;
  // Clearing gives back the owner's write right only; group and others keep
  // whatever the administrator chose.
  const mode_t wanted = readOnly ? (mode & ~kAnyWrite) : (mode | S_IWUSR);
  if (wanted == mode)
    return 1;
  return chmod(path, wanted) == 0 ? 1 : 0;
}
