#pragma once
// The window-free decisions of the shade button (CxShadeButton): its kind and
// look flags from the button style, the check protocol, the tooltip text, the
// icon and caption rectangles, and what each paint draws. Portable: the
// control feeds it the window's facts and carries out what it decides.

#include <cstdint>
#include <string>

enum class ShadeButtonKind : std::int32_t { Push = 0, Check = 2, Radio = 4 };

// A rectangle as RECT lays it out: left, top, right, bottom.
struct ShadeRect {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const ShadeRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// Button style and DrawText bits the decisions read and write (same values as the platform's).
namespace shade_bits {
constexpr std::uint32_t kBsLeft = 0x100, kBsRight = 0x200, kBsCenter = 0x300;
constexpr std::uint32_t kBsPushLike = 0x1000, kBsFlat = 0x8000;
constexpr std::uint32_t kDtLeft = 0, kDtCenter = 1, kDtRight = 2, kDtVCenter = 4,
                        kDtSingleLine = 0x20;
}  // namespace shade_bits

constexpr int kIconAtLeft = 256;
constexpr int kIconCentred = 768;

// What binding the button fixes for its life.
struct ShadeButtonTraits {
  ShadeButtonKind kind;
  bool pushLike;
  bool flat;
  int drawBorder;               // 1 or 0: edges drawn, and the pressed body's offset
  std::uint32_t captionFormat;  // DrawText flags
};
ShadeButtonTraits TraitsFromStyle(std::uint32_t style);

// DrawText flags for the alignment bits (style & 0x300): always one line, vertically centred.
std::uint32_t CaptionFormatFor(std::uint32_t alignmentBits);

// The tooltip text for the check state: the checked text when checked and not empty.
const std::string& TipTextToShow(bool checked, const std::string& text,
                                 const std::string& checkedText);

// BM_SETCHECK: the check state the button keeps (a push button never stays checked).
bool CheckStateAfterSetCheck(ShadeButtonKind kind, std::uintptr_t wParam);
// Release over the button or the space key: the BM_SETCHECK value to send, or -1 for none.
int CheckValueOnActivate(ShadeButtonKind kind, bool checked);
// Whether checking this button posts WM_GROUP_UNCHECK to the rest of its group.
bool PostsGroupUncheck(ShadeButtonKind kind, bool checkedNow);

// SetIcons: where the icon goes, from its hot spot (its centre) and the window size.
struct IconPlacement {
  ShadeRect rect;
  int placement;  // kIconAtLeft or kIconCentred
};
IconPlacement PlaceIcon(int xHot, int yHot, int windowWidth, int windowHeight, int borderSize,
                        int placement);

// The caption rectangle before any pressed or embossed offset.
ShadeRect CaptionRect(const ShadeRect& item, int borderSize, bool hasIcon, int iconPlacement,
                      const ShadeRect& iconRect);

// Focus strips' lengths for a window of width x height.
int FocusStripHLength(int width, int borderSize);
int FocusStripVLength(int height, int borderSize);

enum class ShadeBody { FaceFill, Normal, Hover, Down, Disabled };
enum class ShadeIcon { None, Normal, Hover, Down, Disabled };
enum class ShadeEdge { None, Raised, Sunken, DefaultDouble, ThinRaised, ThinSunken };
enum class ShadeCaptionColor { Caption, Hover, Embossed };

struct ShadeDrawInputs {
  // From the paint's itemState.
  bool disabled = false, selected = false, focus = false, isDefault = false;
  // The button's state.
  bool checked = false, hovered = false, flat = false, pushLike = true;
  int drawBorder = 1;
  int borderSize = 4;
  // Which images are valid and which icons are set.
  bool shadeNormal = false, shadeHover = false, shadeDown = false, shadeDisabled = false;
  bool iconNormal = false, iconHover = false, iconDown = false, iconDisabled = false;
};

struct ShadeDrawPlan {
  ShadeBody body = ShadeBody::FaceFill;
  int bodyOffset = 0;  // body drawn at (offset, offset)
  ShadeIcon icon = ShadeIcon::None;
  bool iconDisabledEffect = false;
  int iconOffset = 0;  // icon at m_iconRect moved by (offset, offset)
  ShadeEdge edge = ShadeEdge::None;
  int captionOffset = 0;  // caption rectangle moved by (offset, offset)
  bool focusFrame = false;
  ShadeCaptionColor captionColor = ShadeCaptionColor::Caption;
};
ShadeDrawPlan PlanShadeDraw(const ShadeDrawInputs& in);

// Where the four focus strips go for item rectangle R (already shrunk by 1 for a default edge).
struct FocusStripPositions {
  int hX, topY, bottomY;  // horizontal strip at (hX, topY) and (hX, bottomY)
  int vY, leftX, rightX;  // vertical strip at (leftX, vY) and (rightX, vY)
};
FocusStripPositions PlaceFocusStrips(const ShadeRect& item, int borderSize);
