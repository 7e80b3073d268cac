#pragma once
// Message maps: a table from a message (or a command, or a reflected
// notification) to a typed member handler. The entry makers below crack
// wParam/lParam once, here, so handlers receive typed arguments.
//
//   bool CMyDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
//     static const MessageMap kMap{
//         msgmap::Paint(&CMyDlg::OnPaint),
//         msgmap::Command(IDC_GO, &CMyDlg::OnGo),
//     };
//     return kMap.Dispatch(*this, message, wParam, lParam, result) ||
//            CDialog::OnWndMsg(message, wParam, lParam, result);
//   }
//
// A handler that wants the window's default processing as well calls Default().

#include <functional>
#include <initializer_list>
#include <vector>

#include "win/Dc.h"
#include "win/Win32.h"
#include "win/Wnd.h"

struct MessageEntry {
  UINT first;  // message range, inclusive
  UINT last;
  int id;    // WM_COMMAND: command or control id; kAnyId otherwise
  int code;  // WM_COMMAND: notification code; kAnyCode otherwise
  std::function<LRESULT(CWnd&, UINT, WPARAM, LPARAM)> call;

  static constexpr int kAnyId = -1;
  static constexpr int kAnyCode = -1;
  static constexpr int kClickOrAccelerator = -2;  // codes 0 (menu, BN_CLICKED) and 1 (accelerator)
};

class MessageMap {
 public:
  MessageMap(std::initializer_list<MessageEntry> entries) : m_entries(entries) {}
  // Runs the first entry that matches; false if none does.
  bool Dispatch(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const;

 private:
  std::vector<MessageEntry> m_entries;
};

namespace msgmap {

// Calls fn with the bound object for window, or a temporary unbound view of it.
LRESULT WithWindowObject(HWND window, const std::function<LRESULT(CWnd*)>& fn);

template <class T>
T& As(CWnd& window) {
  return static_cast<T&>(window);
}

// Signed client coordinates, as GET_X_LPARAM/GET_Y_LPARAM give them (windowsx.h is not used:
// its macros clash with member names such as SubclassWindow).
inline POINT PointFromLParam(LPARAM lp) {
  return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

// Any message, uncracked: LRESULT OnX(WPARAM, LPARAM).
template <class T>
MessageEntry Message(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  return {message, message, MessageEntry::kAnyId, MessageEntry::kAnyCode,
          [fn](CWnd& w, UINT, WPARAM wp, LPARAM lp) { return (As<T>(w).*fn)(wp, lp); }};
}

// WM_COMMAND from a menu, an accelerator or a button click (codes 0 and 1): void OnX().
template <class T>
MessageEntry Command(int id, void (T::*fn)()) {
  return {WM_COMMAND, WM_COMMAND, id, MessageEntry::kClickOrAccelerator,
          [fn](CWnd& w, UINT, WPARAM, LPARAM) {
            (As<T>(w).*fn)();
            return LRESULT(0);
          }};
}

// WM_PAINT: void OnPaint().
template <class T>
MessageEntry Paint(void (T::*fn)()) {
  return {WM_PAINT, WM_PAINT, MessageEntry::kAnyId, MessageEntry::kAnyCode,
          [fn](CWnd& w, UINT, WPARAM, LPARAM) {
            (As<T>(w).*fn)();
            return LRESULT(0);
          }};
}

// WM_ERASEBKGND: BOOL OnEraseBkgnd(CDC*), nonzero when erased.
template <class T>
MessageEntry EraseBkgnd(BOOL (T::*fn)(CDC*)) {
  return {WM_ERASEBKGND, WM_ERASEBKGND, MessageEntry::kAnyId, MessageEntry::kAnyCode,
          [fn](CWnd& w, UINT, WPARAM wp, LPARAM) {
            CDC dc(reinterpret_cast<HDC>(wp));
            return LRESULT((As<T>(w).*fn)(&dc));
          }};
}

// Mouse messages in client coordinates: void OnX(UINT keyFlags, POINT point).
template <class T>
MessageEntry Mouse(UINT message, void (T::*fn)(UINT, POINT)) {
  return {message, message, MessageEntry::kAnyId, MessageEntry::kAnyCode,
          [fn](CWnd& w, UINT, WPARAM wp, LPARAM lp) {
            (As<T>(w).*fn)(static_cast<UINT>(wp), PointFromLParam(lp));
            return LRESULT(0);
          }};
}

// WM_KEYDOWN and kin: void OnX(UINT key, UINT repeatCount, UINT flags).
template <class T>
MessageEntry Key(UINT message, void (T::*fn)(UINT, UINT, UINT)) {
  return {message, message, MessageEntry::kAnyId, MessageEntry::kAnyCode,
          [fn](CWnd& w, UINT, WPARAM wp, LPARAM lp) {
            (As<T>(w).*fn)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
            return LRESULT(0);
          }};
}

// WM_KILLFOCUS: void OnKillFocus(HWND newFocus).
template <class T>
MessageEntry KillFocus(void (T::*fn)(HWND)) {
  return {WM_KILLFOCUS, WM_KILLFOCUS, MessageEntry::kAnyId, MessageEntry::kAnyCode,
          [fn](CWnd& w, UINT, WPARAM wp, LPARAM) {
            (As<T>(w).*fn)(reinterpret_cast<HWND>(wp));
            return LRESULT(0);
          }};
}

// WM_SETCURSOR: BOOL OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage), TRUE when set.
template <class T>
MessageEntry SetCursor(BOOL (T::*fn)(HWND, UINT, UINT)) {
  return {WM_SETCURSOR, WM_SETCURSOR, MessageEntry::kAnyId, MessageEntry::kAnyCode,
          [fn](CWnd& w, UINT, WPARAM wp, LPARAM lp) {
            return LRESULT((As<T>(w).*fn)(reinterpret_cast<HWND>(wp), LOWORD(lp), HIWORD(lp)));
          }};
}

// WM_SYSCOMMAND: void OnSysCommand(UINT id, LPARAM lParam).
template <class T>
MessageEntry SysCommand(void (T::*fn)(UINT, LPARAM)) {
  return {WM_SYSCOMMAND, WM_SYSCOMMAND, MessageEntry::kAnyId, MessageEntry::kAnyCode,
          [fn](CWnd& w, UINT, WPARAM wp, LPARAM lp) {
            (As<T>(w).*fn)(static_cast<UINT>(wp), lp);
            return LRESULT(0);
          }};
}

// WM_QUERYDRAGICON: HCURSOR OnQueryDragIcon().
template <class T>
MessageEntry QueryDragIcon(HCURSOR (T::*fn)()) {
  return {
      WM_QUERYDRAGICON, WM_QUERYDRAGICON, MessageEntry::kAnyId, MessageEntry::kAnyCode,
      [fn](CWnd& w, UINT, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>((As<T>(w).*fn)()); }};
}

// Every WM_CTLCOLOR* message: HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor), where
// ctlColor is the message's CTLCOLOR_* kind and control a bound object or a temporary view.
template <class T>
MessageEntry CtlColor(HBRUSH (T::*fn)(CDC*, CWnd*, UINT)) {
  return {WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC, MessageEntry::kAnyId, MessageEntry::kAnyCode,
          [fn](CWnd& w, UINT message, WPARAM wp, LPARAM lp) {
            return WithWindowObject(reinterpret_cast<HWND>(lp), [&](CWnd* control) {
              CDC dc(reinterpret_cast<HDC>(wp));
              return reinterpret_cast<LRESULT>(
                  (As<T>(w).*fn)(&dc, control, message - WM_CTLCOLORMSGBOX));
            });
          }};
}

// Reflected to a control by its parent --------------------------------------

// A WM_COMMAND notification about this control: void OnX().
template <class T>
MessageEntry ReflectedCommand(int code, void (T::*fn)()) {
  return {kReflectBase + WM_COMMAND, kReflectBase + WM_COMMAND, MessageEntry::kAnyId, code,
          [fn](CWnd& w, UINT, WPARAM, LPARAM) {
            (As<T>(w).*fn)();
            return LRESULT(0);
          }};
}

// The parent's colour query about this control: HBRUSH CtlColor(CDC* dc, UINT ctlColor);
// a null brush means "not handled", and the parent's default applies.
template <class T>
MessageEntry ReflectedCtlColor(HBRUSH (T::*fn)(CDC*, UINT)) {
  return {kReflectBase + WM_CTLCOLORMSGBOX, kReflectBase + WM_CTLCOLORSTATIC, MessageEntry::kAnyId,
          MessageEntry::kAnyCode, [fn](CWnd& w, UINT message, WPARAM wp, LPARAM) {
            CDC dc(reinterpret_cast<HDC>(wp));
            return reinterpret_cast<LRESULT>(
                (As<T>(w).*fn)(&dc, message - kReflectBase - WM_CTLCOLORMSGBOX));
          }};
}

// WM_DRAWITEM for this owner-drawn control: void DrawItem(LPDRAWITEMSTRUCT).
template <class T>
MessageEntry ReflectedDrawItem(void (T::*fn)(LPDRAWITEMSTRUCT)) {
  return {kReflectBase + WM_DRAWITEM, kReflectBase + WM_DRAWITEM, MessageEntry::kAnyId,
          MessageEntry::kAnyCode, [fn](CWnd& w, UINT, WPARAM, LPARAM lp) {
            (As<T>(w).*fn)(reinterpret_cast<LPDRAWITEMSTRUCT>(lp));
            return LRESULT(TRUE);
          }};
}

}  // namespace msgmap
