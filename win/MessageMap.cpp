/*
 * Matches a message against a map's entries in order and runs the first hit; WM_COMMAND entries,
 * direct or reflected, also filter on the control id and notification code. WithWindowObject gives
 * handlers a window object even for controls that no object is bound to.
 */
#include "win/MessageMap.h"

namespace {

bool CodeMatches(int wanted, int code) {
  if (wanted == MessageEntry::kAnyCode)
    return true;
  if (wanted == MessageEntry::kClickOrAccelerator)
    return code == 0 || code == 1;
  return wanted == code;
}

}  // namespace

bool MessageMap::Dispatch(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT& result) const {
  // Reflected commands keep the WM_COMMAND wParam layout, so the id and code checks apply to both.
  const bool isCommand = message == WM_COMMAND || message == kReflectBase + WM_COMMAND;
  for (const MessageEntry& entry : m_entries) {
    if (message < entry.first || message > entry.last)
      continue;
    if (isCommand) {
      if (entry.id != MessageEntry::kAnyId && entry.id != LOWORD(wParam))
        continue;
      if (!CodeMatches(entry.code, HIWORD(wParam)))
        continue;
    }
    // Order in the map sets precedence: a broader entry listed earlier hides later ones.
    result = entry.call(window, message, wParam, lParam);
    return true;
  }
  return false;
}

namespace msgmap {

LRESULT WithWindowObject(HWND window, const std::function<LRESULT(CWnd*)>& fn) {
  if (CWnd* bound = CWnd::FromHandlePermanent(window))
    return fn(bound);
  // A plain control: lend a view that is never bound and so never unbinds anything.
  CWnd view;
  view.m_hWnd = window;
  const LRESULT result = fn(&view);
  view.m_hWnd = nullptr;
  return result;
}

}  // namespace msgmap
