#pragma once
#ifdef _WIN32
#include <windows.h>

// Another program (a virus scanner, an editor) may hold the hosts file for a
// moment: a sharing or lock violation is retried for about half a second
// before the operation gives up. GetLastError() is left from the last try.
template <typename Attempt>
bool RetryWhileShared(Attempt attempt) {
  for (int tries = 0;; ++tries) {
    if (attempt())
      return true;
    const DWORD error = GetLastError();
    const bool shared = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                        error == ERROR_UNABLE_TO_REMOVE_REPLACED;
    if (!shared || tries >= 9)
      return false;
    Sleep(50);
  }
}
#endif
