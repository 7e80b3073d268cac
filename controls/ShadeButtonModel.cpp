/*
 * Turns a button's style word and paint-time facts into plain decisions: its kind and flags, the
 * DrawText alignment, the answers for BM_SETCHECK and for activation, the icon, caption and
 * focus-strip rectangles, and a draw plan for each paint. Every function reads only its arguments.
 * The kind, flat, pushLike and drawBorder fields that TraitsFromStyle yields are what the later
 * functions take as inputs.
 */
#include "controls/ShadeButtonModel.h"

#include <algorithm>

using namespace shade_bits;

ShadeButtonTraits TraitsFromStyle(std::uint32_t style) {
  ShadeButtonTraits traits{};
  traits.flat = (style & kBsFlat) != 0;
  traits.pushLike = (style & kBsPushLike) != 0;
  // Masks both alignment bits, so 0 and kBsCenter (0x300) both come out centred.
  traits.captionFormat = CaptionFormatFor(style & 0x300);
  // Tested on bits, not on the whole button type: 3 as in BS_AUTOCHECKBOX, 9 as in
  // BS_AUTORADIOBUTTON.
  const std::uint32_t low = style & 0xFFFF;
  // Check is tested first, so a low word holding both patterns, such as 0xB, counts as Check. A
  // low word of 9 is Radio, and anything else, such as 0 or 1, is Push and always push-like.
  if ((low & 3) == 3) {
    traits.kind = ShadeButtonKind::Check;
  } else if ((low & 9) == 9) {
    traits.kind = ShadeButtonKind::Radio;
  } else {
    traits.kind = ShadeButtonKind::Push;
    traits.pushLike = true;
  }
  // A check or radio without BS_PUSHLIKE gets no edges and no pressed body offset.
  traits.drawBorder = traits.pushLike ? 1 : 0;
  return traits;
}

std::uint32_t CaptionFormatFor(std::uint32_t alignmentBits) {
  std::uint32_t format = kDtCenter;
  if (alignmentBits == kBsLeft)
    format = kDtLeft;
  if (alignmentBits == kBsRight)
    format = kDtRight;
  return format | kDtVCenter | kDtSingleLine;
}

const std::string& TipTextToShow(bool checked, const std::string& text,
                                 const std::string& checkedText) {
  // The returned reference points into one of the arguments, so it lives only as long as they do.
  return checked && !checkedText.empty() ? checkedText : text;
}

bool CheckStateAfterSetCheck(ShadeButtonKind kind, std::uintptr_t wParam) {
  return kind != ShadeButtonKind::Push && wParam != 0;
}

int CheckValueOnActivate(ShadeButtonKind kind, bool checked) {
  switch (kind) {
    case ShadeButtonKind::Check:
      // A check box toggles, while a radio button always asks to be checked, even when it already
      // is.
      return checked ? 0 : 1;
    case ShadeButtonKind::Radio:
      return 1;
    default:
      return -1;
  }
}

bool PostsGroupUncheck(ShadeButtonKind kind, bool checkedNow) {
  return kind == ShadeButtonKind::Radio && checkedNow;
}

IconPlacement PlaceIcon(int xHot, int yHot, int windowWidth, int windowHeight, int borderSize,
                        int placement) {
  // The rectangle starts at the origin, twice the hot spot in size. A hot spot of (16,16) makes it
  // 32x32.
  IconPlacement result{{0, 0, 2 * xHot, 2 * yHot}, kIconCentred};
  // For a 100x40 window, down = 4 and right = 34, giving {34,4,66,36}. Both offsets are clamped at
  // 0 when the icon is larger than the window.
  const int down = std::max(0, windowHeight / 2 - yHot);
  int right = std::max(0, windowWidth / 2 - xHot);
  if (placement == kIconAtLeft) {
    result.placement = kIconAtLeft;
    right = borderSize + 4;
  }
  result.rect = {result.rect.left + right, result.rect.top + down, result.rect.right + right,
                 result.rect.bottom + down};
  return result;
}

ShadeRect CaptionRect(const ShadeRect& item, int borderSize, bool hasIcon, int iconPlacement,
                      const ShadeRect& iconRect) {
  ShadeRect caption{item.left + borderSize + 2, item.top, item.right - borderSize - 2, item.bottom};
  if (!hasIcon)
    return caption;
  if (iconPlacement == kIconAtLeft) {
    // Any placement other than these two leaves the caption as it is.
    caption.left += iconRect.right - iconRect.left;
  } else if (iconPlacement == kIconCentred) {
    caption.top += iconRect.bottom;
    caption.bottom -= borderSize + 1;
  }
  return caption;
}

int FocusStripHLength(int width, int borderSize) {
  // Clamped to 1 so a narrow window still gets a strip. Width 10 with border 4 gives 10-8-1 = 1.
  return std::max(1, width - 2 * borderSize - 1);
}
int FocusStripVLength(int height, int borderSize) {
  return std::max(1, height - 2 * borderSize);
}

ShadeDrawPlan PlanShadeDraw(const ShadeDrawInputs& in) {
  ShadeDrawPlan plan;
  const bool edges = in.drawBorder == 1;
  // A disabled button returns early: its caption is embossed even when hovered, and a flat one
  // gets no edge.
  if (in.disabled) {
    plan.body = in.shadeDisabled ? ShadeBody::Disabled : ShadeBody::FaceFill;
    if (in.iconDisabled) {
      plan.icon = ShadeIcon::Disabled;
    } else if (in.iconNormal) {
      plan.icon = ShadeIcon::Normal;
      plan.iconDisabledEffect = true;
    }
    if (edges && !in.flat)
      plan.edge = ShadeEdge::Raised;
    plan.captionColor = ShadeCaptionColor::Embossed;
    return plan;  // no focus frame
  }
  // Without a down image the body stays FaceFill. Without a down icon no icon is drawn, and the
  // normal icon is not used instead.
  if (in.selected || in.checked) {
    if (in.shadeDown) {
      plan.body = ShadeBody::Down;
      plan.bodyOffset = in.drawBorder;
    }
    if (in.iconDown) {
      plan.icon = ShadeIcon::Down;
      plan.iconOffset = in.pushLike ? 1 : 0;
    }
    plan.captionOffset = in.pushLike ? 1 : 0;
    if (edges)
      plan.edge = in.flat ? ShadeEdge::ThinSunken : ShadeEdge::Sunken;
  } else {
    if (in.shadeNormal)
      plan.body = in.hovered && in.shadeHover ? ShadeBody::Hover : ShadeBody::Normal;
    if (in.hovered && in.iconHover) {
      plan.icon = ShadeIcon::Hover;
    } else if (in.iconNormal) {
      plan.icon = ShadeIcon::Normal;
    }
    // A flat button shows an edge only while hovered. A default button gets the double edge even
    // when flat.
    if (edges && (in.hovered || !in.flat)) {
      if (in.isDefault) {
        plan.edge = ShadeEdge::DefaultDouble;
      } else {
        plan.edge = in.flat ? ShadeEdge::ThinRaised : ShadeEdge::Raised;
      }
    }
  }
  plan.focusFrame = in.focus && in.borderSize > 0;
  // The hover colour applies while pressed too.
  plan.captionColor = in.hovered ? ShadeCaptionColor::Hover : ShadeCaptionColor::Caption;
  return plan;
}

FocusStripPositions PlaceFocusStrips(const ShadeRect& item, int borderSize) {
  const ShadeRect r{item.left + borderSize, item.top + borderSize, item.right - borderSize,
                    item.bottom - borderSize};
  // Horizontal strips start one pixel right of the inner left edge, and vertical strips one pixel
  // below the inner top.
  return {r.left + 1, r.top, r.bottom, r.top + 1, r.left, r.right};
}
