#pragma once
// CStaticHyperLink: a static text of a dialog template turned into a web
// link. It draws nothing itself: it gives the static an underlined copy of
// its font, answers the parent's colour query (link or hover colour over a
// transparent background), shows a hand cursor and a tooltip, and on a click
// either opens its address or notifies its parent.

#include <string>

#include "win/Dc.h"
#include "win/Font.h"
#include "win/Static.h"
#include "win/ToolTipCtrl.h"
#include "win/Win32.h"

// Sent (not posted) to the parent by a link in notify mode; wParam is the link's control id.
constexpr UINT WM_HYPERLINK_CLICKED = WM_USER + 101;

class CStaticHyperLink : public CStatic {
 public:
  static constexpr UINT_PTR kLinkToolId = 1001;

  CStaticHyperLink() = default;
  ~CStaticHyperLink() override;

  void SetLinkUrl(const char* url) { m_url = url ? url : ""; }
  void SetLinkColor(COLORREF color) { m_linkColor = color; }
  void SetHoverColor(COLORREF color) { m_hoverColor = color; }
  void EnableTip(bool enable) { m_tipEnabled = enable; }
  // Only while the tip is enabled; at most 1,024 characters are kept. The
  // tooltip window is made at the first mouse message over the control.
  void SetTipText(const char* text);
  void SetNotifyParent(bool notify) { m_notifyParent = notify; }

  BOOL PreTranslateMessage(MSG* message) override;

  // State, for tests.
  bool IsHovering() const { return m_hovering; }
  const std::string& GetLinkUrl() const { return m_url; }
  COLORREF GetLinkColor() const { return m_linkColor; }
  COLORREF GetHoverColor() const { return m_hoverColor; }
  HFONT GetUnderlineFont() const { return m_underlineFont.GetSafeHandle(); }
  CToolTipCtrl& GetToolTip() { return m_tooltip; }

 protected:
  void PreSubclassWindow() override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnMouseMove(UINT flags, POINT point);
  BOOL OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage);
  void OnClicked();
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  void CreateTipOnFirstUse();

  bool m_notifyParent = false;
  HCURSOR m_handCursor = nullptr;  // shared system cursor: never destroyed
  bool m_tipEnabled = false;
  bool m_hovering = false;
  CFont m_underlineFont;
  CToolTipCtrl m_tooltip;
  RECT m_toolRect{0, 0, 0, 0};  // the client rectangle when bound: the tip's area
  std::string m_tipText;
  std::string m_url;
  COLORREF m_hoverColor = RGB(255, 0, 0);
  COLORREF m_linkColor = RGB(240, 255, 220);
};
