/*
 * A one-shot timer fires inside a modal dialog's message loop, hands the active window to the
 * stored callback, then posts IDCANCEL so DoModal returns.
 */
#include "tests/e2e/InProcessDialog.h"

#include <utility>

namespace {

std::function<void(HWND)> g_inspect;

void CALLBACK InspectAndCancel(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (HWND active = GetActiveWindow()) {
    if (g_inspect)
      g_inspect(active);
    PostMessageA(active, WM_COMMAND, IDCANCEL, 0);
  }
}

}  // namespace

void InspectThenCancelActiveDialog(std::function<void(HWND)> inspect) {
  g_inspect = std::move(inspect);
  SetTimer(nullptr, 0, 200, InspectAndCancel);
}

void ClearDialogInspection() {
  g_inspect = nullptr;
}
