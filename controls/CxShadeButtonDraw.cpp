// The shade button's look: its six images (BuildShades) and its paint (DrawItem).
#include <cstdint>

#include "controls/CxShadeButton.h"
#include "controls/Shade.h"
#include "win/Bitmap.h"
#include "win/Dc.h"
#include "win/Handles.h"

namespace {

void FillFocusStrips(CPaletteDib& horizontal, CPaletteDib& vertical) {
  // Dotted: index 0 (the shadow colour) and 255 (the highlight colour) in turn.
  if (std::uint8_t* bits = horizontal.GetBits()) {
    for (int x = 0; x < horizontal.GetWidth(); ++x)
      bits[x] = (x % 2 == 0) ? 0 : 255;
  }
  if (std::uint8_t* bits = vertical.GetBits()) {
    // Memory row 0 is the image's bottom row; each row takes a 4-byte stride.
    for (int r = 0; r < vertical.GetHeight(); ++r)
      bits[r * vertical.GetRowStride()] = (r % 2 == 0) ? 0 : 255;
  }
}

void DrawStateIcon(HDC dc, HICON icon, const RECT& rect, int offset, bool disabledEffect) {
  if (!icon)
    return;
  ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, rect.left + offset,
               rect.top + offset, rect.right - rect.left, rect.bottom - rect.top,
               DST_ICON | (disabledEffect ? DSS_DISABLED : DSS_NORMAL));
}

}  // namespace

void CxShadeButton::BuildShades() {
  RECT window{};
  GetWindowRect(&window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const int border = m_borderSize;

  m_focusStripH.CreateDib(FocusStripHLength(width, border), 1, 8);
  m_focusStripV.CreateDib(1, FocusStripVLength(height, border), 8);
  // The system colours are read once; the strips keep the untinted ramp.
  const ShadeColors colors = ReadShadeColors();
  SetShadeRamp(m_focusStripH, colors);
  SetShadeRamp(m_focusStripV, colors);
  FillFocusStrips(m_focusStripH, m_focusStripV);

  // The Cushion shade, tinted, with the noise drawn from the C library's shared sequence.
  FillShade(m_shadeNormal, Cushion, width, height, colors, [] { return RuntimeRandom(); });
  m_shadeDisabled.CopyFrom(m_shadeNormal);
  m_shadeHover.CopyFrom(m_shadeNormal);
  m_shadeHover.BlendPalette(colors.highlight, 20);
  m_shadeDown.CopyFrom(m_shadeHover);
}

void CxShadeButton::DrawItem(LPDRAWITEMSTRUCT item) {
  // While the mouse is down on the button, the pushed look follows the cursor. Correcting the
  // pushed bit makes the platform repaint at once, so this paint draws nothing.
  POINT cursor{};
  if (m_isMouseDown && ::GetCapture() == m_hWnd && ::GetCursorPos(&cursor)) {
    const bool over = ::WindowFromPoint(cursor) == m_hWnd;
    const bool pushed = (GetState() & BST_PUSHED) != 0;
    if (over && !pushed) {
      SendMessage(BM_SETSTATE, 1);
      return;
    }
    if (!over && pushed) {
      SendMessage(BM_SETSTATE, 0);
      return;
    }
  }

  char caption[256] = {};
  GetWindowText(caption, static_cast<int>(sizeof caption));
  RECT r = item->rcItem;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  const int border = m_borderSize;
  const ShadeRect itemRect{r.left, r.top, r.right, r.bottom};
  const ShadeRect iconRect{m_iconRect.left, m_iconRect.top, m_iconRect.right, m_iconRect.bottom};
  const ShadeRect captionRect =
      CaptionRect(itemRect, border, m_iconNormal != nullptr, m_iconPlacement, iconRect);
  RECT text{captionRect.left, captionRect.top, captionRect.right, captionRect.bottom};

  // Composed off-screen, copied in one BitBlt: no flicker.
  MemoryDc memory(::CreateCompatibleDC(item->hDC));
  CBitmap picture;
  if (!memory || !picture.CreateCompatibleBitmap(item->hDC, width, height))
    return;
  SelectGuard pictureSelected(memory.get(), picture.GetSafeHandle());
  CDC dc(memory.get());
  dc.SetBkMode(TRANSPARENT);
  HGDIOBJ font = m_captionFont.GetSafeHandle() ? static_cast<HGDIOBJ>(m_captionFont.GetSafeHandle())
                                               : ::GetStockObject(DEFAULT_GUI_FONT);
  SelectGuard fontSelected(memory.get(), font);

  ShadeDrawInputs in;
  in.disabled = (item->itemState & ODS_DISABLED) != 0;
  in.selected = (item->itemState & ODS_SELECTED) != 0;
  in.focus = (item->itemState & ODS_FOCUS) != 0;
  in.isDefault = (item->itemState & ODS_DEFAULT) != 0;
  in.checked = m_isChecked;
  in.hovered = m_isHovered;
  in.flat = m_isFlat;
  in.pushLike = m_pushLike;
  in.drawBorder = m_drawBorder;
  in.borderSize = border;
  in.shadeNormal = m_shadeNormal.IsValid() != FALSE;
  in.shadeHover = m_shadeHover.IsValid() != FALSE;
  in.shadeDown = m_shadeDown.IsValid() != FALSE;
  in.shadeDisabled = m_shadeDisabled.IsValid() != FALSE;
  in.iconNormal = m_iconNormal != nullptr;
  // The plan looks at the hover icon only when hovered, at the disabled one only
  // when disabled: only then are they loaded.
  in.iconHover = in.hovered && GetIcon(ShadeIcon::Hover) != nullptr;
  in.iconDown = m_iconDown != nullptr;
  in.iconDisabled = in.disabled && GetIcon(ShadeIcon::Disabled) != nullptr;
  const ShadeDrawPlan plan = PlanShadeDraw(in);

  if (plan.body == ShadeBody::FaceFill) {
    dc.FillSolidRect(r, ::GetSysColor(COLOR_BTNFACE));
  } else {
    GetShade(plan.body).DrawAt(memory.get(), plan.bodyOffset, plan.bodyOffset);
  }
  DrawStateIcon(memory.get(), GetIcon(plan.icon), m_iconRect, plan.iconOffset,
                plan.iconDisabledEffect);
  ::OffsetRect(&text, plan.captionOffset, plan.captionOffset);

  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  switch (plan.edge) {
    case ShadeEdge::Raised:
      ::DrawEdge(memory.get(), &r, EDGE_RAISED, BF_RECT);
      break;
    case ShadeEdge::Sunken:
      ::DrawEdge(memory.get(), &r, EDGE_SUNKEN, BF_RECT);
      break;
    case ShadeEdge::DefaultDouble:
      ::DrawEdge(memory.get(), &r, EDGE_SUNKEN, BF_RECT);
      ::InflateRect(&r, -1, -1);  // the focus frame starts from the smaller rectangle
      ::DrawEdge(memory.get(), &r, EDGE_RAISED, BF_RECT);
      break;
    case ShadeEdge::ThinRaised:
      dc.Draw3dRect(r, highlight, shadow);
      break;
    case ShadeEdge::ThinSunken:
      dc.Draw3dRect(r, shadow, highlight);
      break;
    case ShadeEdge::None:
      break;
  }

  if (plan.focusFrame) {
    const FocusStripPositions at =
        PlaceFocusStrips(ShadeRect{r.left, r.top, r.right, r.bottom}, border);
    m_focusStripH.DrawAt(memory.get(), at.hX, at.topY);
    m_focusStripH.DrawAt(memory.get(), at.hX, at.bottomY);
    m_focusStripV.DrawAt(memory.get(), at.leftX, at.vY);
    m_focusStripV.DrawAt(memory.get(), at.rightX, at.vY);
  }

  switch (plan.captionColor) {
    case ShadeCaptionColor::Embossed:
      // First pass light, then the grey pass one pixel up and to the left.
      dc.SetTextColor(highlight);
      dc.DrawText(caption, -1, &text, m_captionFormat);
      dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
      ::OffsetRect(&text, -1, -1);
      break;
    case ShadeCaptionColor::Hover:
      dc.SetTextColor(m_hoverCaptionColor);
      break;
    case ShadeCaptionColor::Caption:
      dc.SetTextColor(m_captionColor);
      break;
  }
  dc.DrawText(caption, -1, &text, m_captionFormat);

  ::BitBlt(item->hDC, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
}
