// norvane-window: a small helper for scripts that run Norvane.exe under Wine
// without a person at the screen.
//
//   norvane-window wait CAPTION SECONDS   waits until a dialog with that caption is shown
//   norvane-window close CAPTION SECONDS  closes it as the close box does, and waits until it is
//   gone
//
// Exit code 0 on success, 1 when the time ran out, 2 on wrong arguments.

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

HWND FindDialog(const char* caption) {
  return FindWindowA("#32770", caption);
}

bool WaitUntil(bool (*condition)(const char*), const char* caption, int seconds) {
  const DWORD start = GetTickCount();
  while (!condition(caption)) {
    if (GetTickCount() - start >= static_cast<DWORD>(seconds) * 1000u)
      return false;
    Sleep(100);
  }
  return true;
}

bool IsShown(const char* caption) {
  HWND window = FindDialog(caption);
  return window && IsWindowVisible(window);
}

bool IsGone(const char* caption) {
  return FindDialog(caption) == nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4)
    return 2;
  const int seconds = std::atoi(argv[3]);
  if (std::strcmp(argv[1], "wait") == 0)
    return WaitUntil(IsShown, argv[2], seconds) ? 0 : 1;
  if (std::strcmp(argv[1], "close") == 0) {
    if (HWND window = FindDialog(argv[2]))
      PostMessageA(window, WM_CLOSE, 0, 0);
    return WaitUntil(IsGone, argv[2], seconds) ? 0 : 1;
  }
  return 2;
}
