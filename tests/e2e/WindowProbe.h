#pragma once
// Reading and driving another process's windows from the test driver: the
// texts and visibility of controls, the message boxes and dialogs a window
// owns, clicks that do not block the driver, and waiting with a time limit.

#include <windows.h>

#include <functional>
#include <string>

namespace probe {

// Polls condition every 20 ms until it holds or timeoutMs have passed.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs);

// The window's text through WM_GETTEXT (marshalled across processes), or
// "<no window>" / "<no answer>" when it cannot be had within two seconds.
std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int id);
bool IsControlVisible(HWND dialog, int id);

// A visible top-level "#32770" window of the process whose owner is owner,
// whose caption is caption (any caption when null), and which is not except.
HWND FindOwnedDialog(HWND owner, const char* caption, HWND except = nullptr);
// Waits up to timeoutMs for such a window.
HWND WaitForOwnedDialog(HWND owner, const char* caption, DWORD timeoutMs, HWND except = nullptr);

// A visible top-level window of the process, of the window class className
// when one is given (compared without regard to case), or null.
HWND VisibleWindowOf(DWORD processId, const char* className = nullptr);

// Posts BM_CLICK to the control: a sent click would block while the
// program's handler runs a modal message box.
bool PostClick(HWND dialog, int id);

// Returns once the window's thread has finished whatever it was doing when
// the call was made (it answers a sent WM_NULL).
bool Sync(HWND window);

// The kind of icon a message box shows (its static control 0x0440), told by
// the colours on screen: "error", "information", "other" or "none".
std::string MessageBoxIconKind(HWND box);

// Converts a Unix path of the build tree into the Z: path Wine gives it.
std::string WinePath(const char* unixPath);

}  // namespace probe
