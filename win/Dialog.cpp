#include "win/Dialog.h"

#include "win/Resources.h"
#include "win/WinApp.h"

namespace {

// Messages whose result a dialog procedure returns itself instead of through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
         message == WM_INITDIALOG || message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
         message == WM_CHARTOITEM || message == WM_QUERYDRAGICON;
}

constexpr ATOM kDialogClassAtom = 32770;  // "#32770"

}  // namespace

CDialog::~CDialog() {
  if (m_hWnd)
    ::DestroyWindow(m_hWnd);
}

CDialog* CDialog::FromDialogHandle(HWND window) {
  if (!window || ::GetClassLongA(window, GCW_ATOM) != kDialogClassAtom)
    return nullptr;
  if (::GetWindowLongPtrA(window, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(&CDialog::DialogProc))
    return nullptr;
  return reinterpret_cast<CDialog*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd)
    return -1;
  m_endModal = false;
  m_modalResult = -1;
  HWND owner = FindOwner();
  if (!::CreateDialogParamA(ResourceModule(), MAKEINTRESOURCEA(m_templateId), owner,
                            &CDialog::DialogProc, reinterpret_cast<LPARAM>(this))) {
    return -1;
  }
  // EnableWindow returns nonzero when the window was disabled already; then it is not ours to
  // re-enable.
  const bool disabledOwner = owner && !::EnableWindow(owner, FALSE);
  if (!m_endModal && m_hWnd) {
    if (!IsWindowVisible())
      ShowWindow(SW_SHOWNORMAL);
    RunModalLoop();
  }
  // Re-enable the owner while the dialog still exists, so that activation returns to the owner.
  if (disabledOwner)
    ::EnableWindow(owner, TRUE);
  if (m_hWnd) {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (owner && ::GetActiveWindow() == m_hWnd)
      ::SetActiveWindow(owner);
    ::DestroyWindow(m_hWnd);
  }
  return m_modalResult;
}

void CDialog::EndDialog(int result) {
  m_modalResult = result;
  m_endModal = true;
  if (m_hWnd)
    ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the modal loop
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return TRUE;
}

HBRUSH CDialog::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) {
  const UINT message = WM_CTLCOLORMSGBOX + ctlColor;
  const WPARAM dcParam = reinterpret_cast<WPARAM>(dc->GetSafeHdc());
  const LPARAM controlParam = reinterpret_cast<LPARAM>(control ? control->m_hWnd : nullptr);
  if (CWnd* bound = control ? FromHandlePermanent(control->m_hWnd) : nullptr) {
    LRESULT brush = 0;
    if (bound != this && bound->OnChildNotify(message, dcParam, controlParam, brush) && brush) {
      return reinterpret_cast<HBRUSH>(brush);
    }
  }
  // DefWindowProc sets the system's colours on the DC and returns a system brush (not to be
  // deleted).
  return reinterpret_cast<HBRUSH>(::DefWindowProcA(m_hWnd, message, dcParam, controlParam));
}

LRESULT CDialog::Default() {
  m_deferToDefault = true;
  return 0;
}

BOOL CDialog::OnInitDialog() {
  return UpdateData(FALSE);
}

bool CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMap kMap{
      msgmap::Command(IDOK, &CDialog::OnOK),
      msgmap::Command(IDCANCEL, &CDialog::OnCancel),
      msgmap::CtlColor(&CDialog::OnCtlColor),
  };
  return kMap.Dispatch(*this, message, wParam, lParam, result) ||
         CWnd::OnWndMsg(message, wParam, lParam, result);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CDialog*>(lParam);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->m_hWnd = window;
  }
  auto* self = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages before WM_INITDIALOG (WM_SETFONT, WM_NCCREATE...) get the dialog manager's handling.
  if (!self)
    return FALSE;
  return self->DialogMessage(message, wParam, lParam);
}

INT_PTR CDialog::DialogMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = m_hWnd;
  const CurrentMessage current{message, wParam, lParam};
  const CurrentMessage* outer = m_currentMessage;
  const bool outerDefer = m_deferToDefault;
  m_currentMessage = &current;
  m_deferToDefault = false;
  LRESULT result = 0;
  bool handled = false;
  // No exception may cross into the dialog manager; a failed handler leaves the message to it.
  try {
    if (message == WM_INITDIALOG) {
      result = HandleInitDialog();
      handled = true;
    } else if (message != WM_NCDESTROY) {
      handled = Dispatch(message, wParam, lParam, result);
    }
  } catch (...) {
    handled = false;
  }
  const bool deferred = m_deferToDefault;
  m_currentMessage = outer;
  m_deferToDefault = outerDefer;

  if (message == WM_NCDESTROY) {
    // The window is gone: unbind so that nothing reaches this object any more.
    ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
    PostNcDestroy();
    return FALSE;
  }
  if (!handled || deferred)
    return FALSE;  // FALSE: the dialog manager processes the message
  if (ReturnsResultDirectly(message))
    return static_cast<INT_PTR>(result);
  ::SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
  return TRUE;
}

LRESULT CDialog::HandleInitDialog() {
  RECT before{};
  GetWindowRect(&before);
  // TRUE asks the dialog manager to give the focus to the first tab stop.
  const BOOL focusFirst = OnInitDialog();
  RECT after{};
  GetWindowRect(&after);
  // As a modal dialog normally does: centred over its owner unless it places itself.
  if (m_hWnd && !(GetStyle() & DS_CENTER) && ::EqualRect(&before, &after))
    CenterOverOwner();
  return focusFirst;
}

void CDialog::CenterOverOwner() {
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT area = work;
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner))
    ::GetWindowRect(owner, &area);
  RECT self{};
  GetWindowRect(&self);
  const int width = self.right - self.left, height = self.bottom - self.top;
  int x = area.left + ((area.right - area.left) - width) / 2;
  int y = area.top + ((area.bottom - area.top) - height) / 2;
  // Keep the whole dialog on the work area.
  if (x + width > work.right)
    x = work.right - width;
  if (y + height > work.bottom)
    y = work.bottom - height;
  if (x < work.left)
    x = work.left;
  if (y < work.top)
    y = work.top;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CDialog::FindOwner() const {
  HWND owner = m_parent ? m_parent->m_hWnd : ::GetActiveWindow();
  if (!owner) {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd)
      owner = app->m_pMainWnd->m_hWnd;
  }
  return owner ? ::GetAncestor(owner, GA_ROOT) : nullptr;
}

void CDialog::RunModalLoop() {
  MSG message;
  while (!m_endModal && m_hWnd) {
    const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
    if (got == -1)
      break;
    if (got == 0) {
      ::PostQuitMessage(static_cast<int>(message.wParam));  // leave WM_QUIT for the loops outside
      break;
    }
    if (PreTranslateChain(message))
      continue;
    if (::IsDialogMessageA(m_hWnd, &message))
      continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

bool CDialog::PreTranslateChain(MSG& message) {
  for (HWND window = message.hwnd; window; window = ::GetParent(window)) {
    CWnd* object = FromHandlePermanent(window);
    if (object && object->PreTranslateMessage(&message))
      return true;
    if (window == m_hWnd)
      break;
  }
  return false;
}
