#pragma once
// CxShadeButton: the owner-drawn shaded push button. It takes over a button
// of a dialog template when the dialog binds it (DDX_Control), paints all of
// it from six prepared images (BuildShades, DrawItem), tracks hover, shows a
// tooltip, and acts as a check box or radio button when the template's style
// says so. The window-free decisions are in ShadeButtonModel.h.
//
// Set-up order after binding: SetCaptionFont, SetTipTexts, BuildShades,
// SetCaptionColors, SetIcons. SetTipTexts and SetIcons may be repeated.

#include <functional>
#include <memory>
#include <string>

#include "controls/PaletteDib.h"
#include "controls/ShadeButtonModel.h"
#include "win/Button.h"
#include "win/Dc.h"
#include "win/Font.h"
#include "win/ToolTipCtrl.h"
#include "win/Win32.h"

// Posted to the other radio buttons of a group when one of them is checked.
constexpr UINT WM_GROUP_UNCHECK = WM_USER + 0x100;

class CxShadeButton : public CButton {
 public:
  CxShadeButton();
  ~CxShadeButton() override;

  // alignment: the button style & 0x300 (BS_LEFT, BS_RIGHT, BS_CENTER or 0).
  void SetTextAlignment(UINT alignment);
  // A face name longer than 31 characters is cut. False if no font was made (DEFAULT_GUI_FONT
  // then).
  bool SetCaptionFont(const char* faceName, int height, int weight, BYTE italic, BYTE underline);
  // Returns the former caption colour. Nothing is redrawn.
  COLORREF SetCaptionColors(COLORREF caption, COLORREF hoverCaption);
  // Gives the button a tooltip with these texts; later calls replace them. The
  // tooltip window itself is made at the first mouse message over the button.
  void SetTipTexts(const char* text, const char* checkedText);
  // Icon resource numbers; 0 means none for the disabled and hover icons. Nothing is redrawn.
  void SetIcons(WORD normalIcon, int placement, WORD disabledIcon, WORD hoverIcon);
  // How SetIcons turns an icon number into an icon of the button's own (the
  // window's pictures above 96 DPI are made for their size). Without one, or
  // when it gives none, the icon is loaded at the size stored in the resource.
  using IconLoader = std::function<HICON(WORD number)>;
  void SetIconLoader(IconLoader loader) { m_iconLoader = std::move(loader); }
  // The six images for the window's present size.
  void BuildShades();
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void RelayTipEvent(UINT message, WPARAM wParam, LPARAM lParam);

  // State, for the owner and for tests.
  ShadeButtonKind GetKind() const { return m_kind; }
  bool IsChecked() const { return m_isChecked; }
  bool IsHovered() const { return m_isHovered; }
  bool IsMouseDown() const { return m_isMouseDown; }
  bool IsPushLike() const { return m_pushLike; }
  bool IsFlat() const { return m_isFlat; }
  int GetDrawBorder() const { return m_drawBorder; }
  UINT GetCaptionFormat() const { return m_captionFormat; }
  int GetIconPlacement() const { return m_iconPlacement; }
  RECT GetIconRect() const { return m_iconRect; }
  // A hover or disabled icon is loaded here, at its first use.
  HICON GetIcon(ShadeIcon role);
  const LOGFONTA* GetCaptionLogFont() const { return m_captionLogFont.get(); }
  HFONT GetCaptionFont() const { return m_captionFont.GetSafeHandle(); }
  COLORREF GetCaptionColor() const { return m_captionColor; }
  COLORREF GetHoverCaptionColor() const { return m_hoverCaptionColor; }
  CToolTipCtrl& GetToolTip() { return m_tip; }
  const CPaletteDib& GetShade(ShadeBody body) const;
  const CPaletteDib& GetFocusStripH() const { return m_focusStripH; }
  const CPaletteDib& GetFocusStripV() const { return m_focusStripV; }
  const std::string& GetTipTextShown() const {
    return TipTextToShow(m_isChecked, m_tipText, m_tipTextChecked);
  }

 protected:
  void PreSubclassWindow() override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnLButtonDblClk(WPARAM flags, LPARAM point);
  void OnKillFocus(HWND newFocus);
  void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
  LRESULT OnMouseLeave(WPARAM, LPARAM);
  LRESULT OnGroupUncheck(WPARAM, LPARAM);
  LRESULT OnSetCheck(WPARAM check, LPARAM);
  LRESULT OnGetCheck(WPARAM, LPARAM);

  bool IsOverButton(POINT clientPoint) const;
  bool TrackLeave(DWORD flags);
  void CreateTipOnFirstUse();
  // The resource numbers the icons were loaded from.
  struct IconNumbers {
    WORD normal = 0, disabled = 0, hover = 0;
    bool operator==(const IconNumbers& o) const {
      return normal == o.normal && disabled == o.disabled && hover == o.hover;
    }
  };
  void LoadIcons(IconNumbers numbers);
  void ReleaseIcons();
  HICON LoadIconResource(WORD number);
  void Repaint() { InvalidateRect(nullptr, TRUE); }

  CFont m_captionFont;
  std::unique_ptr<LOGFONTA> m_captionLogFont;
  std::string m_tipText;
  std::string m_tipTextChecked;
  bool m_isChecked = false;
  bool m_pushLike = true;
  ShadeButtonKind m_kind = ShadeButtonKind::Push;
  CPaletteDib m_shadeNormal;
  CPaletteDib m_shadeDown;
  CPaletteDib m_shadeDisabled;
  CPaletteDib m_shadeHover;
  CPaletteDib m_focusStripH;
  CPaletteDib m_focusStripV;
  bool m_isHovered = false;
  bool m_isMouseDown = false;
  CToolTipCtrl m_tip;
  bool m_tipWanted = false;  // SetTipTexts was called: the first mouse message makes the tooltip
  short m_borderSize = 4;
  COLORREF m_captionColor;
  COLORREF m_hoverCaptionColor;
  int m_drawBorder = 1;
  HICON m_iconNormal = nullptr;
  HICON m_iconDown = nullptr;
  HICON m_iconHover = nullptr;
  HICON m_iconDisabled = nullptr;
  IconNumbers m_iconNumbers;
  bool m_hoverIconDue = false;     // to be loaded at its first use
  bool m_disabledIconDue = false;  // likewise
  POINT m_iconHotSpot{0, 0};       // of the normal icon, read when it is loaded
  RECT m_iconRect{0, 0, 0, 0};
  UINT m_captionFormat = DT_CENTER;
  int m_iconPlacement = kIconCentred;
  bool m_isFlat = false;
  IconLoader m_iconLoader;
};
