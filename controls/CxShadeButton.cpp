#include "controls/CxShadeButton.h"

#include <cstring>
#include <new>

#include "controls/Shade.h"
#include "win/Bitmap.h"
#include "win/GuiObjectCount.h"
#include "win/Handles.h"
#include "win/MessageMap.h"
#include "win/Resources.h"

CxShadeButton::CxShadeButton()
    : m_captionColor(::GetSysColor(COLOR_BTNTEXT)),
      // Until SetCaptionColors, hovering keeps the caption colour: no colour jump on an unset
      // button.
      m_hoverCaptionColor(m_captionColor) {}

CxShadeButton::~CxShadeButton() {
  // Unbind first so that no message reaches members that are about to go.
  if (m_hWnd)
    UnsubclassWindow();
  ReleaseIcons();
}

void CxShadeButton::PreSubclassWindow() {
  const DWORD style = GetStyle();
  const ShadeButtonTraits traits = TraitsFromStyle(style);
  m_isFlat = traits.flat;
  m_pushLike = traits.pushLike;
  SetTextAlignment(style & 0x300);
  m_kind = traits.kind;
  if (!m_pushLike)
    m_drawBorder = 0;
  CButton::PreSubclassWindow();
  // From now on the platform sends WM_DRAWITEM, which the parent reflects to DrawItem.
  ModifyStyle(0, BS_OWNERDRAW);
}

void CxShadeButton::SetTextAlignment(UINT alignment) {
  m_captionFormat = CaptionFormatFor(alignment);
}

bool CxShadeButton::SetCaptionFont(const char* faceName, int height, int weight, BYTE italic,
                                   BYTE underline) {
  if (!m_captionLogFont) {
    m_captionLogFont.reset(new (std::nothrow) LOGFONTA{});
    if (!m_captionLogFont)
      return false;
  }
  LOGFONTA& font = *m_captionLogFont;
  std::memset(font.lfFaceName, 0, 31);
  std::strncpy(font.lfFaceName, faceName ? faceName : "", 31);
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic;
  font.lfUnderline = underline;
  m_captionFont.DeleteObject();
  return m_captionFont.CreateFontIndirectA(&font) != FALSE;
}

COLORREF CxShadeButton::SetCaptionColors(COLORREF caption, COLORREF hoverCaption) {
  const COLORREF former = m_captionColor;
  m_captionColor = caption;
  m_hoverCaptionColor = hoverCaption;
  return former;
}

void CxShadeButton::SetTipTexts(const char* text, const char* checkedText) {
  m_tipText = text ? text : "";
  m_tipTextChecked = checkedText ? checkedText : "";
  m_tipWanted = true;
  if (m_tip.m_hWnd)
    m_tip.UpdateTipText(GetTipTextShown().c_str(), this);
}

// The tooltip window is made when the pointer first reaches the button, not at
// set-up: a top-level window costs a start-up several milliseconds, and a tip
// can show only under the pointer anyway.
void CxShadeButton::CreateTipOnFirstUse() {
  if (m_tip.m_hWnd || !m_tipWanted)
    return;
  // A tooltip that cannot be created is tried again at the next mouse message.
  if (m_tip.Create(this) && m_tip.AddTool(this, GetTipTextShown().c_str())) {
    m_tip.Activate(TRUE);
    m_tip.SetMaxTipWidth(300);
  }
}

HICON CxShadeButton::LoadIconResource(WORD number) {
  HICON icon = m_iconLoader ? m_iconLoader(number) : nullptr;
  // Size 0 and no flags: the icon at the size stored in the resource, a handle of our own.
  if (!icon)
    icon = static_cast<HICON>(
        ::LoadImageA(ResourceModule(), MAKEINTRESOURCEA(number), IMAGE_ICON, 0, 0, 0));
  if (icon)
    CountGuiObjectTaken();
  return icon;
}

void CxShadeButton::ReleaseIcons() {
  // The down and hover roles may share the normal icon's handle; it is destroyed once.
  auto destroy = [](HICON icon) {
    ::DestroyIcon(icon);
    CountGuiObjectReleased();
  };
  if (m_iconDown && m_iconDown != m_iconNormal)
    destroy(m_iconDown);
  if (m_iconHover && m_iconHover != m_iconNormal)
    destroy(m_iconHover);
  if (m_iconDisabled && m_iconDisabled != m_iconNormal)
    destroy(m_iconDisabled);
  if (m_iconNormal)
    destroy(m_iconNormal);
  m_iconNormal = m_iconDown = m_iconHover = m_iconDisabled = nullptr;
  m_hoverIconDue = m_disabledIconDue = false;
  m_iconNumbers = IconNumbers{};
}

void CxShadeButton::SetIcons(WORD normalIcon, int placement, WORD disabledIcon, WORD hoverIcon) {
  // The icons shown already (a status refresh to the state on screen) are
  // kept: loading an icon is one of the dearer steps of the start-up.
  const IconNumbers wanted{normalIcon, disabledIcon, hoverIcon};
  if (!m_iconNormal || !(wanted == m_iconNumbers)) {
    ReleaseIcons();
    LoadIcons(wanted);
  }
  if (!m_iconNormal)
    return;
  RECT window{};
  GetWindowRect(&window);
  const IconPlacement place =
      PlaceIcon(m_iconHotSpot.x, m_iconHotSpot.y, window.right - window.left,
                window.bottom - window.top, m_borderSize, placement);
  m_iconRect = RECT{place.rect.left, place.rect.top, place.rect.right, place.rect.bottom};
  m_iconPlacement = place.placement;
}

// The normal icon now; the hover and disabled ones when first drawn (GetIcon),
// since a button may never be hovered or disabled and each load is a cost of
// the start-up.
void CxShadeButton::LoadIcons(IconNumbers numbers) {
  m_iconNormal = LoadIconResource(numbers.normal);
  if (!m_iconNormal)
    return;
  m_iconNumbers = numbers;
  // An icon's hot spot is its centre, so twice the hot spot is its size.
  ICONINFO info{};
  m_iconHotSpot = POINT{0, 0};
  if (::GetIconInfo(m_iconNormal, &info)) {
    m_iconHotSpot = POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    // GetIconInfo hands us copies of both bitmaps to delete.
    GdiObject<HBITMAP> color(info.hbmColor);
    GdiObject<HBITMAP> mask(info.hbmMask);
  }
  m_iconDown = m_iconNormal;
  m_hoverIconDue = numbers.hover != 0;
  if (!m_hoverIconDue)
    m_iconHover = m_iconNormal;
  // The same picture serves for the disabled state as one handle.
  if (numbers.disabled == numbers.normal)
    m_iconDisabled = m_iconNormal;
  else
    m_disabledIconDue = numbers.disabled != 0;
}

HICON CxShadeButton::GetIcon(ShadeIcon role) {
  switch (role) {
    case ShadeIcon::Normal:
      return m_iconNormal;
    case ShadeIcon::Hover:
      if (m_hoverIconDue) {
        m_hoverIconDue = false;
        m_iconHover = LoadIconResource(m_iconNumbers.hover);
        if (!m_iconHover)
          m_iconHover = m_iconNormal;
      }
      return m_iconHover;
    case ShadeIcon::Down:
      return m_iconDown;
    case ShadeIcon::Disabled:
      if (m_disabledIconDue) {
        m_disabledIconDue = false;
        m_iconDisabled = LoadIconResource(m_iconNumbers.disabled);
      }
      return m_iconDisabled;
    default:
      return nullptr;
  }
}

const CPaletteDib& CxShadeButton::GetShade(ShadeBody body) const {
  switch (body) {
    case ShadeBody::Hover:
      return m_shadeHover;
    case ShadeBody::Down:
      return m_shadeDown;
    case ShadeBody::Disabled:
      return m_shadeDisabled;
    default:
      return m_shadeNormal;
  }
}

void CxShadeButton::RelayTipEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  CreateTipOnFirstUse();
  if (!m_tip.m_hWnd)
    return;
  MSG relayed{};
  relayed.hwnd = m_hWnd;
  relayed.message = message;
  relayed.wParam = wParam;
  relayed.lParam = lParam;
  relayed.time = 0;
  relayed.pt.x = LOWORD(lParam);
  relayed.pt.y = HIWORD(lParam);
  m_tip.RelayEvent(&relayed);
}

bool CxShadeButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMap kMap{
      msgmap::EraseBkgnd(&CxShadeButton::OnEraseBkgnd),
      msgmap::Mouse(WM_LBUTTONDOWN, &CxShadeButton::OnLButtonDown),
      msgmap::Mouse(WM_LBUTTONUP, &CxShadeButton::OnLButtonUp),
      msgmap::Mouse(WM_MOUSEMOVE, &CxShadeButton::OnMouseMove),
      msgmap::Message(WM_LBUTTONDBLCLK, &CxShadeButton::OnLButtonDblClk),
      msgmap::KillFocus(&CxShadeButton::OnKillFocus),
      msgmap::Key(WM_KEYDOWN, &CxShadeButton::OnKeyDown),
      msgmap::Message(WM_MOUSELEAVE, &CxShadeButton::OnMouseLeave),
      msgmap::Message(WM_GROUP_UNCHECK, &CxShadeButton::OnGroupUncheck),
      msgmap::Message(BM_SETCHECK, &CxShadeButton::OnSetCheck),
      msgmap::Message(BM_GETCHECK, &CxShadeButton::OnGetCheck),
  };
  return kMap.Dispatch(*this, message, wParam, lParam, result) ||
         CButton::OnWndMsg(message, wParam, lParam, result);
}

// DrawItem paints every pixel; erasing first would only flicker.
BOOL CxShadeButton::OnEraseBkgnd(CDC*) {
  return TRUE;
}

bool CxShadeButton::IsOverButton(POINT clientPoint) const {
  POINT screen = clientPoint;
  ClientToScreen(&screen);
  return ::WindowFromPoint(screen) == m_hWnd;
}

bool CxShadeButton::TrackLeave(DWORD flags) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = flags;
  track.hwndTrack = m_hWnd;
  track.dwHoverTime = 0;
  return ::_TrackMouseEvent(&track) != FALSE;
}

void CxShadeButton::OnLButtonDown(UINT flags, POINT point) {
  RelayTipEvent(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
  // No redraw here: the pushed state that the default processing sets redraws the button.
  if (m_isHovered && TrackLeave(TME_CANCEL | TME_LEAVE))
    m_isHovered = false;
  Default();
  m_isMouseDown = true;
}

void CxShadeButton::OnLButtonUp(UINT flags, POINT point) {
  if (m_kind != ShadeButtonKind::Push && m_isMouseDown && IsOverButton(point)) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(CheckValueOnActivate(m_kind, m_isChecked)));
  }
  if (m_tip.m_hWnd)
    m_tip.Update();
  RelayTipEvent(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
  m_isMouseDown = false;
  Default();  // releases the capture and sends BN_CLICKED when released over the button
}

void CxShadeButton::OnMouseMove(UINT flags, POINT point) {
  RelayTipEvent(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
  if (m_isMouseDown && ::GetCapture() == m_hWnd) {
    const bool over = IsOverButton(point);
    const bool pushed = (GetState() & BST_PUSHED) != 0;
    if (over != pushed) {
      SendMessage(BM_SETSTATE, over ? 1 : 0);
      Repaint();
    }
  } else if (!m_isHovered && TrackLeave(TME_LEAVE)) {
    // WM_MOUSELEAVE will end the hover; a refused request is asked again at the next move.
    m_isHovered = true;
    Repaint();
  }
  Default();
}

LRESULT CxShadeButton::OnLButtonDblClk(WPARAM flags, LPARAM point) {
  // The second click of a double click acts as a click of its own.
  SendMessage(WM_LBUTTONDOWN, flags, point);
  return 0;
}

void CxShadeButton::OnKillFocus(HWND) {
  if (::GetCapture() == m_hWnd) {
    ::ReleaseCapture();
    m_isMouseDown = false;
  }
  Default();
}

void CxShadeButton::OnKeyDown(UINT key, UINT, UINT) {
  // Every key-down counts, auto-repeats included.
  if (m_kind != ShadeButtonKind::Push && key == VK_SPACE) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(CheckValueOnActivate(m_kind, m_isChecked)));
  }
  Default();
}

LRESULT CxShadeButton::OnMouseLeave(WPARAM, LPARAM) {
  m_isHovered = false;
  Repaint();
  return 0;
}

LRESULT CxShadeButton::OnGroupUncheck(WPARAM, LPARAM) {
  if (m_isChecked) {
    m_isChecked = false;
    if (m_tip.m_hWnd)
      m_tip.UpdateTipText(m_tipText.c_str(), this);
    Repaint();
  }
  return 0;
}

LRESULT CxShadeButton::OnSetCheck(WPARAM check, LPARAM) {
  m_isChecked = CheckStateAfterSetCheck(m_kind, check);
  HWND parent = GetParent();
  if (PostsGroupUncheck(m_kind, m_isChecked) && m_hWnd && parent) {
    // Posted, so the others uncheck after this button has been checked and repainted. The walk also
    // stops where it started over, should this button itself be skipped (hidden or disabled).
    HWND first = nullptr;
    for (HWND item = ::GetNextDlgGroupItem(parent, m_hWnd, FALSE);
         item && item != m_hWnd && item != first;
         item = ::GetNextDlgGroupItem(parent, item, FALSE)) {
      if (!first)
        first = item;
      ::PostMessageA(item, WM_GROUP_UNCHECK, 0, 0);
    }
  }
  if (m_tip.m_hWnd) {
    m_tip.Pop();
    m_tip.UpdateTipText(GetTipTextShown().c_str(), this);
  }
  Repaint();
  return 0;
}

LRESULT CxShadeButton::OnGetCheck(WPARAM, LPARAM) {
  return m_isChecked ? 1 : 0;
}
