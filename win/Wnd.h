#pragma once
// CWnd: the layer's window base. A CWnd is bound to a window in one of two
// ways: a dialog binds itself through its dialog procedure (Dialog.h), and a
// control is bound by SubclassWindow (SetWindowSubclass with `this` as the
// reference data). Either way every message goes through one function,
// Dispatch: notifications about a child are first offered back to the child
// object (reflection), then OnWndMsg, the class's message map (MessageMap.h),
// runs. What no map handles gets the window's default processing.

#include "win/Win32.h"

// Reflected messages: a parent hands WM_COMMAND notifications, WM_DRAWITEM and
// WM_CTLCOLOR* about a control to the control object as message + this base.
constexpr UINT kReflectBase = 0xBC00;

class CWnd {
 public:
  CWnd() = default;
  // Unbinds (removes the subclass) if still bound; the window itself belongs to its parent.
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object bound to window (a subclassed control or a running CDialog), or null.
  static CWnd* FromHandlePermanent(HWND window);

  // Binding controls: PreSubclassWindow runs first, then the subclass is installed.
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(int id, CWnd* parent);
  HWND UnsubclassWindow();

  // Hooks for derived classes.
  virtual void PreSubclassWindow() {}
  // Called by the modal loop for each window from the message's target up to the dialog. TRUE eats
  // it.
  virtual BOOL PreTranslateMessage(MSG* message);
  // The parent hands a notification about this control back; true if the control handled it.
  virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Runs the default processing of the message being handled (the control's own procedure).
  virtual LRESULT Default();
  // Called once the bound window has been destroyed (after WM_NCDESTROY); m_hWnd is null by then.
  virtual void PostNcDestroy() {}

  // Thin wrappers, same meaning as the Win32 functions of the same name.
  int GetWindowText(char* buffer, int size) const { return ::GetWindowTextA(m_hWnd, buffer, size); }
  BOOL SetWindowText(const char* text) { return ::SetWindowTextA(m_hWnd, text); }
  BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
  BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE) {
    return ::InvalidateRect(m_hWnd, rect, erase);
  }
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  BOOL RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
    return ::RedrawWindow(m_hWnd, rect, region, flags);
  }
  BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
  HWND GetParent() const { return ::GetParent(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
  // TRUE if the style changed; flags other than 0 are passed to SetWindowPos (SWP_FRAMECHANGED
  // etc.).
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  HMENU GetSystemMenu(BOOL revert) const { return ::GetSystemMenu(m_hWnd, revert); }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL GetClientRect(RECT* rect) const { return ::GetClientRect(m_hWnd, rect); }
  BOOL GetWindowRect(RECT* rect) const { return ::GetWindowRect(m_hWnd, rect); }
  BOOL ClientToScreen(POINT* point) const { return ::ClientToScreen(m_hWnd, point); }
  // WM_SETFONT: the window borrows font; its owner keeps it alive.
  void SetFont(HFONT font, BOOL redraw = TRUE) {
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
  }
  HFONT GetFont() const {
    return reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
  }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  HWND SetFocus() { return ::SetFocus(m_hWnd); }
  // A modal message box owned by this window.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK) {
    return ::MessageBoxA(m_hWnd, text, caption, type);
  }

 protected:
  // The message map hook: derived classes try their own map, then their base's.
  // Return true when handled, with the message's result in result.
  virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Reflection, then the message map. Used by both binders.
  bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The message now being handled, for Default(); saved and restored around nested messages.
  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const CurrentMessage* m_currentMessage = nullptr;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR subclassId, DWORD_PTR self);
  LRESULT SubclassedWindowProc(UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclassId);
  bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool m_subclassed = false;
};
