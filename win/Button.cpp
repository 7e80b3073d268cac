/*
 * Routes the reflected WM_DRAWITEM to the virtual DrawItem and leaves other messages to CWnd.
 */
#include "win/Button.h"

#include "win/MessageMap.h"

bool CButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMap kMap{
      msgmap::ReflectedDrawItem(&CButton::OnReflectedDrawItem),
  };
  return kMap.Dispatch(*this, message, wParam, lParam, result) ||
         CWnd::OnWndMsg(message, wParam, lParam, result);
}
