#include "win/Wnd.h"

#include <new>
#include <unordered_map>

#include "win/Dialog.h"

namespace {
// Names our subclass among others a control may carry (comctl32 keeps a list per window).
constexpr UINT_PTR kNorvaneSubclassId = 0x4E56;  // "NV"

// The objects bound to this thread's controls. Controls are bound and served on
// their own thread, so a table per thread needs no lock, and finding an object
// costs no call to the window system: a window property would be a round trip
// to the server under Wine, several times in every paint.
std::unordered_map<HWND, CWnd*>& BoundControls() {
  thread_local std::unordered_map<HWND, CWnd*> bound;
  return bound;
}

void ForgetBoundControl(HWND window) {
  BoundControls().erase(window);
}
}  // namespace

CWnd::~CWnd() {
  if (m_subclassed && m_hWnd)
    UnsubclassWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  // Only windows of this thread can be bound to objects of ours.
  if (!window)
    return nullptr;
  const auto& bound = BoundControls();
  const auto found = bound.find(window);
  if (found != bound.end())
    return found->second;
  if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId())
    return nullptr;
  return CDialog::FromDialogHandle(window);
}

BOOL CWnd::SubclassWindow(HWND window) {
  if (!window || m_hWnd || FromHandlePermanent(window))
    return FALSE;
  // Only windows of this thread: their messages come to this thread's table.
  if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId())
    return FALSE;
  m_hWnd = window;
  PreSubclassWindow();
  try {
    BoundControls()[window] = this;
  } catch (const std::bad_alloc&) {
    m_hWnd = nullptr;
    return FALSE;
  }
  if (!::SetWindowSubclass(window, &CWnd::SubclassProc, kNorvaneSubclassId,
                           reinterpret_cast<DWORD_PTR>(this))) {
    ForgetBoundControl(window);
    m_hWnd = nullptr;
    return FALSE;
  }
  m_subclassed = true;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(int id, CWnd* parent) {
  return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, id)) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  HWND window = m_hWnd;
  if (m_subclassed) {
    ::RemoveWindowSubclass(window, &CWnd::SubclassProc, kNorvaneSubclassId);
    ForgetBoundControl(window);
  }
  m_subclassed = false;
  m_hWnd = nullptr;
  return window;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
  return FALSE;
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  return OnWndMsg(kReflectBase + message, wParam, lParam, result);
}

LRESULT CWnd::Default() {
  if (!m_currentMessage || !m_subclassed)
    return 0;
  return ::DefSubclassProc(m_hWnd, m_currentMessage->message, m_currentMessage->wParam,
                           m_currentMessage->lParam);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  const DWORD style = GetStyle();
  const DWORD changed = (style & ~remove) | add;
  if (changed == style)
    return FALSE;
  ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
  if (flags != 0) {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  }
  return TRUE;
}

bool CWnd::OnWndMsg(UINT, WPARAM, LPARAM, LRESULT&) {
  return false;
}

bool CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  return ReflectToChild(message, wParam, lParam, result) ||
         OnWndMsg(message, wParam, lParam, result);
}

bool CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND child = nullptr;
  if (message == WM_COMMAND && lParam != 0) {
    child = reinterpret_cast<HWND>(lParam);
  } else if (message == WM_DRAWITEM && wParam != 0) {  // wParam 0: a menu item, not a control
    child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
  } else {
    return false;
  }
  CWnd* control = FromHandlePermanent(child);
  return control && control != this && control->OnChildNotify(message, wParam, lParam, result);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR subclassId, DWORD_PTR self) {
  return reinterpret_cast<CWnd*>(self)->SubclassedWindowProc(message, wParam, lParam, subclassId);
}

LRESULT CWnd::SubclassedWindowProc(UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR subclassId) {
  HWND window = m_hWnd;
  const CurrentMessage current{message, wParam, lParam};
  const CurrentMessage* outer = m_currentMessage;
  m_currentMessage = &current;
  LRESULT result = 0;
  bool handled = false;
  if (message != WM_NCDESTROY) {
    // No exception may cross into the system's code; a failed handler falls back to the default.
    try {
      handled = Dispatch(message, wParam, lParam, result);
    } catch (...) {
      handled = false;
    }
  }
  m_currentMessage = outer;
  if (!handled)
    result = ::DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window is gone: unhook with the id we were called with and forget the handle.
    ::RemoveWindowSubclass(window, &CWnd::SubclassProc, subclassId);
    ForgetBoundControl(window);
    m_subclassed = false;
    m_hWnd = nullptr;
    PostNcDestroy();
  }
  return result;
}
