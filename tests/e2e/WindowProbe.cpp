/*
 * Queries and polls another process's windows with time limits. WaitFor is the polling loop that
 * WaitForOwnedDialog and MessageBoxIconKind build on. FindOwnedDialog and VisibleWindowOf walk the
 * top-level windows with EnumWindows, passing a search struct through LPARAM that the callback
 * fills, stopping at the first match. Texts and syncs use timed sends, so a hung program yields a
 * placeholder or false instead of blocking the driver.
 */
#include "tests/e2e/WindowProbe.h"

namespace probe {

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition())
      return true;
    // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound; the
    // condition is checked at least once even with timeoutMs 0.
    if (GetTickCount() - start >= timeoutMs)
      return false;
    Sleep(20);
  }
}

std::string WindowText(HWND window) {
  if (!window || !IsWindow(window))
    return "<no window>";
  char text[1024] = "";
  DWORD_PTR length = 0;
  // A hung window or one silent for 2000 ms yields "<no answer>" rather than blocking.
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                           SMTO_ABORTIFHUNG, 2000, &length)) {
    return "<no answer>";
  }
  // Clamping the length keeps the copy inside the buffer, at most 1023 characters.
  return std::string(text, length < sizeof text ? length : sizeof text - 1);
}

std::string ControlText(HWND dialog, int id) {
  return WindowText(GetDlgItem(dialog, id));
}

bool IsControlVisible(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control && IsWindowVisible(control);
}

namespace {
struct OwnedSearch {
  HWND owner;
  const char* caption;
  HWND except;
  HWND found;
};

BOOL CALLBACK MatchOwned(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<OwnedSearch*>(param);
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  // The caption is compared last because WindowText sends a message to the window, while these
  // checks do not.
  if (lstrcmpA(className, "#32770") != 0 || window == search->except || !IsWindowVisible(window) ||
      GetWindow(window, GW_OWNER) != search->owner) {
    return TRUE;
  }
  if (search->caption && WindowText(window) != search->caption)
    return TRUE;
  search->found = window;
  // Returning FALSE ends the enumeration, so among several matches the first in enumeration order
  // wins.
  return FALSE;
}
}  // namespace

HWND FindOwnedDialog(HWND owner, const char* caption, HWND except) {
  OwnedSearch search{owner, caption, except, nullptr};
  EnumWindows(MatchOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForOwnedDialog(HWND owner, const char* caption, DWORD timeoutMs, HWND except) {
  HWND found = nullptr;
  // found is assigned inside the condition, so after a timeout it is null.
  WaitFor([&] { return (found = FindOwnedDialog(owner, caption, except)) != nullptr; }, timeoutMs);
  return found;
}

namespace {
struct VisibleSearch {
  DWORD processId;
  const char* className;
  HWND found;
};

BOOL CALLBACK MatchVisible(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<VisibleSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window))
    return TRUE;
  if (search->className) {
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpiA(className, search->className) != 0)
      return TRUE;
  }
  search->found = window;
  return FALSE;
}
}  // namespace

HWND VisibleWindowOf(DWORD processId, const char* className) {
  VisibleSearch search{processId, className, nullptr};
  EnumWindows(MatchVisible, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool PostClick(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control && PostMessageA(control, BM_CLICK, 0, 0);
}

bool Sync(HWND window) {
  DWORD_PTR ignored = 0;
  // WM_NULL does nothing, so its answer only shows that the thread has reached its message loop;
  // false after 10 s or when hung.
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored) != 0;
}

namespace {
std::string IconKindShown(HWND box) {
  HWND iconControl = GetDlgItem(box, 0x0440);
  RECT rect{};
  if (!iconControl || !IsWindowVisible(iconControl) || !GetWindowRect(iconControl, &rect))
    return "none";
  // Icon handles are per process under Wine, so the picture is read off the
  // screen instead: the error icon is mostly red, the information icon blue.
  HDC screen = GetDC(nullptr);
  int red = 0, blue = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const COLORREF pixel = GetPixel(screen, x, y);
      const int r = GetRValue(pixel), g = GetGValue(pixel), b = GetBValue(pixel);
      if (r > 150 && g < 110 && b < 110)
        ++red;
      if (b > 150 && r < 130 && b > g)
        ++blue;
    }
  }
  ReleaseDC(nullptr, screen);
  const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
  // For a 32 x 32 icon (area 1024), more than 204 red pixels that also outnumber the blue ones
  // make it "error".
  if (red * 5 > area && red > blue)
    return "error";
  if (blue * 5 > area && blue > red)
    return "information";
  return "other";
}
}  // namespace

std::string MessageBoxIconKind(HWND box) {
  // A box that has just appeared may not have painted its icon yet: wait a
  // little for one of the two kinds before calling it something else.
  std::string kind;
  WaitFor(
      [&] {
        kind = IconKindShown(box);
        // kind keeps the last reading, so after 3 s without a match it is "other" or "none".
        return kind == "error" || kind == "information";
      },
      3000);
  return kind;
}

std::string WinePath(const char* unixPath) {
  std::string path = unixPath;
  // "/build/Norvane.exe" becomes "Z:\build\Norvane.exe"; a path not starting with '/' only has its
  // slashes turned.
  if (!path.empty() && path[0] == '/')
    path = "Z:" + path;
  for (char& c : path) {
    if (c == '/')
      c = '\\';
  }
  return path;
}

}  // namespace probe
