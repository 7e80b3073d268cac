#include "win/ToolTipCtrl.h"

#include "win/GuiObjectCount.h"
#include "win/Resources.h"

CToolTipCtrl::~CToolTipCtrl() {
  DestroyWindow();
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  if (m_hWnd)
    return FALSE;
  HWND window = ::CreateWindowExA(
      0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
      CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr, ResourceModule(), nullptr);
  if (!window)
    return FALSE;
  // Bound like a control so that its destruction by the owner reaches PostNcDestroy.
  if (!SubclassWindow(window)) {
    ::DestroyWindow(window);
    return FALSE;
  }
  CountGuiObjectTaken();
  return TRUE;
}

void CToolTipCtrl::FillToolInfo(TTTOOLINFOA& info, CWnd* window, UINT_PTR toolId) {
  // The version-2 size is accepted by every comctl32 version, with or without the manifest.
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = window ? window->m_hWnd : nullptr;
  info.hinst = ResourceModule();
  if (toolId == 0) {
    info.uFlags = TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(info.hwnd);
  } else {
    info.uId = toolId;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* window, const char* text, const RECT* rect, UINT_PTR toolId) {
  if (!m_hWnd)
    return FALSE;
  TTTOOLINFOA info{};
  FillToolInfo(info, window, toolId);
  if (rect) {
    info.uFlags &= ~TTF_IDISHWND;
    info.uId = toolId;
    info.rect = *rect;
  }
  info.lpszText = const_cast<char*>(text ? text : "");
  return SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) ? TRUE : FALSE;
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* window, UINT_PTR toolId) {
  if (!m_hWnd)
    return;
  TTTOOLINFOA info{};
  FillToolInfo(info, window, toolId);
  info.lpszText = const_cast<char*>(text ? text : "");
  SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(char* buffer, int size, CWnd* window, UINT_PTR toolId) const {
  if (size <= 0)
    return;
  buffer[0] = '\0';
  if (!m_hWnd)
    return;
  // TTM_GETTEXTA writes without a size limit; ask into a buffer as large as a tip can be.
  char text[1100] = {};
  TTTOOLINFOA info{};
  FillToolInfo(info, window, toolId);
  info.lpszText = text;
  SendMessage(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  lstrcpynA(buffer, text, size);
}

BOOL CToolTipCtrl::DestroyWindow() {
  if (!m_hWnd)
    return FALSE;
  return ::DestroyWindow(m_hWnd);  // PostNcDestroy follows
}

void CToolTipCtrl::PostNcDestroy() {
  CountGuiObjectReleased();
}
