#include "controls/StaticHyperLink.h"

#include "controls/LinkAddress.h"
#include "win/MessageMap.h"
#include "win/ShellOpen.h"

namespace {
constexpr std::size_t kMaxTipText = 1024;  // the tooltip takes no longer text
}

CStaticHyperLink::~CStaticHyperLink() {
  // Unbind first so that no message reaches members that are about to go.
  if (m_hWnd)
    UnsubclassWindow();
}

void CStaticHyperLink::PreSubclassWindow() {
  // SS_NOTIFY makes the static report clicks (STN_CLICKED) to its parent.
  ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(GetStyle() | SS_NOTIFY));

  // An underlined copy of the control's font. A static without a font of its own draws with
  // the system font, so that is the one copied then.
  HFONT current = GetFont();
  if (!current)
    current = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
  LOGFONTA logFont{};
  if (::GetObjectA(current, sizeof logFont, &logFont) == sizeof logFont) {
    logFont.lfUnderline = 1;
    if (m_underlineFont.CreateFontIndirectA(&logFont))
      SetFont(m_underlineFont.GetSafeHandle(), TRUE);
  }

  // The tip's area is the control as it is now; the tooltip window itself
  // comes with the first mouse message over the control.
  GetClientRect(&m_toolRect);
  CStatic::PreSubclassWindow();
}

void CStaticHyperLink::SetTipText(const char* text) {
  if (!m_tipEnabled)
    return;
  m_tipText = text ? text : "";
  if (m_tipText.size() > kMaxTipText)
    m_tipText.resize(kMaxTipText);
  if (m_tooltip.m_hWnd)
    m_tooltip.UpdateTipText(m_tipText.c_str(), this, kLinkToolId);
}

// Made on first use rather than when the control is bound: a top-level window
// costs a start-up several milliseconds, and a tip shows only under the pointer.
void CStaticHyperLink::CreateTipOnFirstUse() {
  // TTS_ALWAYSTIP: the tip shows also while the dialog is not the active window.
  if (m_tooltip.m_hWnd || !m_tooltip.Create(this, TTS_ALWAYSTIP))
    return;
  m_tooltip.AddTool(this, m_tipText.c_str(), &m_toolRect, kLinkToolId);
  m_tooltip.ShowWindow(SW_HIDE);
}

BOOL CStaticHyperLink::PreTranslateMessage(MSG* message) {
  // The tooltip sees the mouse over the control only through this relay.
  if (message->hwnd == m_hWnd && message->message >= WM_MOUSEFIRST &&
      message->message <= WM_MOUSELAST)
    CreateTipOnFirstUse();
  if (m_tooltip.m_hWnd)
    m_tooltip.RelayEvent(message);
  return CStatic::PreTranslateMessage(message);
}

bool CStaticHyperLink::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMap kMap{
      msgmap::Mouse(WM_MOUSEMOVE, &CStaticHyperLink::OnMouseMove),
      msgmap::SetCursor(&CStaticHyperLink::OnSetCursor),
      msgmap::ReflectedCommand(STN_CLICKED, &CStaticHyperLink::OnClicked),
      msgmap::ReflectedCtlColor(&CStaticHyperLink::CtlColor),
  };
  return kMap.Dispatch(*this, message, wParam, lParam, result) ||
         CStatic::OnWndMsg(message, wParam, lParam, result);
}

void CStaticHyperLink::OnMouseMove(UINT, POINT point) {
  Default();
  // Redrawn at once: the repaint asks the parent for the colours again.
  const UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
  if (m_hovering) {
    RECT client{};
    GetClientRect(&client);
    if (::PtInRect(&client, point))
      return;
    m_hovering = false;
    ::ReleaseCapture();
    RedrawWindow(nullptr, nullptr, redraw);
  } else {
    m_hovering = true;
    RedrawWindow(nullptr, nullptr, redraw);
    // The capture keeps the moves coming after the pointer has left, so the hover can end.
    ::SetCapture(m_hWnd);
  }
}

BOOL CStaticHyperLink::OnSetCursor(HWND, UINT, UINT) {
  // The shared system cursor, looked up when first needed rather than at bind.
  if (!m_handCursor)
    m_handCursor = ::LoadCursorA(nullptr, IDC_HAND);
  ::SetCursor(m_handCursor);
  return TRUE;
}

void CStaticHyperLink::OnClicked() {
  if (m_notifyParent) {
    // Sent: the parent has handled the click before the link goes on.
    ::SendMessageA(GetParent(), WM_HYPERLINK_CLICKED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
  } else {
    // Only web addresses reach the shell (LinkAddress.h); the outcome is not looked at.
    if (const auto address = LinkAddressToOpen(m_url)) {
      ShellOpenAddress(address->c_str(), SW_SHOWMINIMIZED);
    }
    // The pointer is still over the link; hover tracking needs to see it leave.
    ::SetCapture(m_hWnd);
  }
  InvalidateRect(nullptr, TRUE);
}

HBRUSH CStaticHyperLink::CtlColor(CDC* dc, UINT) {
  dc->SetTextColor(m_hovering ? m_hoverColor : m_linkColor);
  dc->SetBkMode(TRANSPARENT);
  // The stock null brush: the parent's background shows behind the text. Never deleted.
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
