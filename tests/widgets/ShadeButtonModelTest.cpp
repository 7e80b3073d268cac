// The shade button's window-free decisions, as tables of cases.
#include <gtest/gtest.h>

#include <string>

#include "controls/ShadeButtonModel.h"

namespace {

using namespace shade_bits;

// ---- kind and look flags from the style --------------------------------------------------------

struct StyleCase {
  // One row per style word: the kind, push-like and flat flags, border flag and caption format
  // that TraitsFromStyle must derive from it.
  const char* name;
  std::uint32_t style;
  ShadeButtonKind kind;
  bool pushLike;
  bool flat;
  // Across the table this is 1 exactly when pushLike is true, and 0 for a check or radio that is
  // not push-like.
  int drawBorder;
  std::uint32_t captionFormat;
};

class TraitsFromStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(TraitsFromStyleTest, KindFlagsAndFormat) {
  const StyleCase& c = GetParam();
  // TraitsFromStyle is given only the style word, so each row fully decides its expected traits.
  const ShadeButtonTraits traits = TraitsFromStyle(c.style);
  EXPECT_EQ(traits.kind, c.kind);
  EXPECT_EQ(traits.pushLike, c.pushLike);
  EXPECT_EQ(traits.flat, c.flat);
  EXPECT_EQ(traits.drawBorder, c.drawBorder);
  EXPECT_EQ(traits.captionFormat, c.captionFormat);
}

// Every expected format is single-line and vertically centred, and only the horizontal flag
// changes with the alignment bits.
constexpr std::uint32_t kCentre = kDtCenter | kDtVCenter | kDtSingleLine;
constexpr std::uint32_t kLeft = kDtLeft | kDtVCenter | kDtSingleLine;
constexpr std::uint32_t kRight = kDtRight | kDtVCenter | kDtSingleLine;

// Only the low values 0x3, 0x9 and 0xB give Check or Radio, and the other low values in the table
// stay Push. 0x1000 keeps a check or radio push-like and 0x8000 sets flat. 0x100 and 0x200 pick
// left and right, and 0x300 centre. The high word in the last row does not change the kind.
const StyleCase kStyleCases[] = {
    {"PushButton", 0x0, ShadeButtonKind::Push, true, false, 1, kCentre},
    {"DefPushButton", 0x1, ShadeButtonKind::Push, true, false, 1, kCentre},
    {"FlatPushKeepsBorder", 0x8000, ShadeButtonKind::Push, true, true, 1, kCentre},
    {"CheckBoxIsNotAutoCheck", 0x2, ShadeButtonKind::Push, true, false, 1, kCentre},
    {"AutoCheckBox", 0x3, ShadeButtonKind::Check, false, false, 0, kCentre},
    {"AutoCheckBoxPushLike", 0x1003, ShadeButtonKind::Check, true, false, 1, kCentre},
    {"AutoRadio", 0x9, ShadeButtonKind::Radio, false, false, 0, kCentre},
    {"AutoRadioPushLikeFlat", 0x9009, ShadeButtonKind::Radio, true, true, 1, kCentre},
    {"Auto3StateIsPush", 0x6, ShadeButtonKind::Push, true, false, 1, kCentre},
    {"OwnerDrawBitsReadAsCheck", 0xB, ShadeButtonKind::Check, false, false, 0, kCentre},
    {"PlainRadioIsPush", 0x4, ShadeButtonKind::Push, true, false, 1, kCentre},
    {"LeftAligned", 0x100, ShadeButtonKind::Push, true, false, 1, kLeft},
    {"RightAligned", 0x200, ShadeButtonKind::Push, true, false, 1, kRight},
    {"CentreAligned", 0x300, ShadeButtonKind::Push, true, false, 1, kCentre},
    {"HighBitsIgnoredForKind", 0x50010003, ShadeButtonKind::Check, false, false, 0, kCentre},
};

INSTANTIATE_TEST_SUITE_P(Styles, TraitsFromStyleTest, testing::ValuesIn(kStyleCases),
                         [](const testing::TestParamInfo<StyleCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- check protocol and tip text ---------------------------------------------------------------

TEST(ShadeButtonCheck, PushNeverStaysCheckedOthersFollowWParam) {
  // A Push button reports unchecked even after being asked to check, while Check and Radio take
  // their state from whether the value is nonzero.
  EXPECT_FALSE(CheckStateAfterSetCheck(ShadeButtonKind::Push, 1));
  EXPECT_TRUE(CheckStateAfterSetCheck(ShadeButtonKind::Check, 1));
  EXPECT_TRUE(CheckStateAfterSetCheck(ShadeButtonKind::Radio, 2));  // any nonzero
  EXPECT_FALSE(CheckStateAfterSetCheck(ShadeButtonKind::Radio, 0));
}

TEST(ShadeButtonCheck, ActivationTogglesCheckAndSetsRadio) {
  // Push gives -1, the one kind with no value to set. Check flips its current state and Radio asks
  // for 1 either way.
  EXPECT_EQ(CheckValueOnActivate(ShadeButtonKind::Push, false), -1);
  EXPECT_EQ(CheckValueOnActivate(ShadeButtonKind::Check, false), 1);
  EXPECT_EQ(CheckValueOnActivate(ShadeButtonKind::Check, true), 0);
  EXPECT_EQ(CheckValueOnActivate(ShadeButtonKind::Radio, false), 1);
  EXPECT_EQ(CheckValueOnActivate(ShadeButtonKind::Radio, true), 1);  // a checked radio posts again
  // Among these cases, only a Radio with the second argument true posts the group uncheck.
  EXPECT_TRUE(PostsGroupUncheck(ShadeButtonKind::Radio, true));
  EXPECT_FALSE(PostsGroupUncheck(ShadeButtonKind::Radio, false));
  EXPECT_FALSE(PostsGroupUncheck(ShadeButtonKind::Check, true));
}

TEST(ShadeButtonTip, CheckedTextOnlyWhenCheckedAndNotEmpty) {
  // The checked text wins only when checked and non-empty. Otherwise the plain text is shown, even
  // when that is empty.
  const std::string text = "Block", checkedText = "Unblock", empty;
  EXPECT_EQ(TipTextToShow(false, text, checkedText), "Block");
  EXPECT_EQ(TipTextToShow(true, text, checkedText), "Unblock");
  EXPECT_EQ(TipTextToShow(true, text, empty), "Block");
  EXPECT_EQ(TipTextToShow(false, empty, checkedText), "");
}

// ---- icon and caption geometry -----------------------------------------------------------------

struct IconCase {
  // xHot and yHot are half the icon's sides, so 16, 16 yields a 32 x 32 rect.
  const char* name;
  int xHot, yHot, width, height, border, placement;
  ShadeRect rect;
  // The placement PlaceIcon reports back, which comes out as 256 or 768 in every row.
  int placementAfter;
};

class PlaceIconTest : public testing::TestWithParam<IconCase> {};

TEST_P(PlaceIconTest, RectAndPlacement) {
  const IconCase& c = GetParam();
  const IconPlacement place = PlaceIcon(c.xHot, c.yHot, c.width, c.height, c.border, c.placement);
  EXPECT_EQ(place.rect, c.rect);
  EXPECT_EQ(place.placement, c.placementAfter);
}

// Left (256) puts the icon at border + 4 and centres it down: 4 + 4 = 8 across and (49 - 32) / 2 =
// 8 down. Centred (768) gives (100 - 32) / 2 = 34 and (60 - 32) / 2 = 14. Odd gaps lose the half,
// as in (35 - 24) / 2 = 5. A 128-pixel icon in a 96 x 84 button would start negative and is
// clamped to 0.
const IconCase kIconCases[] = {
    // The Block button: 32-pixel icon at the left of a 192 x 49 button.
    {"LeftInsideBorderCentredVertically", 16, 16, 192, 49, 4, 256, {8, 8, 40, 40}, 256},
    {"CentredBothWays", 16, 16, 100, 60, 4, 768, {34, 14, 66, 46}, 768},
    {"OddSizesTruncate", 12, 12, 35, 33, 4, 768, {5, 4, 29, 28}, 768},
    {"AnyOtherPlacementCentres", 16, 16, 100, 60, 4, 5, {34, 14, 66, 46}, 768},
    {"LargerThanButtonClampsToZero", 64, 64, 96, 84, 4, 768, {0, 0, 128, 128}, 768},
    {"LeftWithZeroBorder", 12, 12, 60, 30, 0, 256, {4, 3, 28, 27}, 256},
};

INSTANTIATE_TEST_SUITE_P(Icons, PlaceIconTest, testing::ValuesIn(kIconCases),
                         [](const testing::TestParamInfo<IconCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ShadeButtonCaption, InsetByBorderAndMadeRoomForTheIcon) {
  // Without an icon the caption is the item inset by border + 2 at left and right, giving 6 and
  // 192 - 6 = 186 at full height.
  const ShadeRect item{0, 0, 192, 49};
  EXPECT_EQ(CaptionRect(item, 4, false, 256, ShadeRect{8, 8, 40, 40}), (ShadeRect{6, 0, 186, 49}));
  // Left icon: the caption starts 2 pixels left of the icon's right edge (b + 2 + icon width).
  EXPECT_EQ(CaptionRect(item, 4, true, 256, ShadeRect{8, 8, 40, 40}), (ShadeRect{38, 0, 186, 49}));
  // Centred icon: below the icon's bottom, bottom raised by b + 1.
  EXPECT_EQ(CaptionRect(ShadeRect{0, 0, 100, 60}, 4, true, 768, ShadeRect{34, 14, 66, 46}),
            (ShadeRect{6, 46, 94, 55}));
  // Border 0: inset only 2 pixels at left and right.
  EXPECT_EQ(CaptionRect(ShadeRect{0, 0, 50, 20}, 0, false, 768, ShadeRect{}),
            (ShadeRect{2, 0, 48, 20}));
}

// The horizontal strip runs width - 2b - 1 and the vertical one height - 2b, never below one
// pixel: 100 - 8 - 1 = 91, 30 - 8 = 22, and 9 - 8 - 1 = 0 becomes 1.
TEST(ShadeButtonFocus, StripLengthsAndPositions) {
  EXPECT_EQ(FocusStripHLength(100, 4), 91);
  EXPECT_EQ(FocusStripVLength(30, 4), 22);
  EXPECT_EQ(FocusStripHLength(9, 4), 1);  // smaller than 2b + 2: still one pixel
  EXPECT_EQ(FocusStripVLength(8, 4), 1);
  // Strips sit on the border's inner edge: top and left at b = 4, bottom at 30 - 4 = 26 and right
  // at 100 - 4 = 96. Both strips start one pixel further in, at b + 1 = 5.
  const FocusStripPositions at = PlaceFocusStrips(ShadeRect{0, 0, 100, 30}, 4);
  EXPECT_EQ(at.hX, 5);
  EXPECT_EQ(at.topY, 4);
  EXPECT_EQ(at.bottomY, 26);
  EXPECT_EQ(at.vY, 5);
  EXPECT_EQ(at.leftX, 4);
  EXPECT_EQ(at.rightX, 96);
}

// ---- what a paint draws ------------------------------------------------------------------------

ShadeDrawInputs Built() {
  // Every image is marked present except the disabled icon. So disabled rows fall back to the
  // normal icon with the disabled effect unless they set iconDisabled. All other inputs keep their
  // defaults.
  ShadeDrawInputs in;
  in.shadeNormal = in.shadeHover = in.shadeDown = in.shadeDisabled = true;
  in.iconNormal = in.iconHover = in.iconDown = true;
  return in;
}

// Expected plan for one set of inputs. focus is compared with the plan's focusFrame.
struct PlanCase {
  const char* name;
  ShadeDrawInputs in;
  ShadeBody body;
  int bodyOffset;
  ShadeIcon icon;
  bool iconDisabledEffect;
  int iconOffset;
  ShadeEdge edge;
  int captionOffset;
  bool focus;
  ShadeCaptionColor color;
};

// Takes the inputs by copy and returns the changed copy, so each row starts from Built() or the
// defaults and changes only the fields it names. The captureless lambdas convert to this function
// pointer.
ShadeDrawInputs With(ShadeDrawInputs in, void (*change)(ShadeDrawInputs&)) {
  change(in);
  return in;
}

// Pressing gives the Down body, moves body, icon and caption by 1 and sinks the edge. Disabled
// overrides pressing and focus. Hover colours the caption even while pressed. Flat buttons have no
// edge at rest and a thin one when hovered or pressed, but a default's double edge wins over flat
// hover. Without images the body is a face fill and the pressed caption still moves.
const PlanCase kPlanCases[] = {
    {"Normal", Built(), ShadeBody::Normal, 0, ShadeIcon::Normal, false, 0, ShadeEdge::Raised, 0,
     false, ShadeCaptionColor::Caption},
    {"Hovered", With(Built(), [](ShadeDrawInputs& i) { i.hovered = true; }), ShadeBody::Hover, 0,
     ShadeIcon::Hover, false, 0, ShadeEdge::Raised, 0, false, ShadeCaptionColor::Hover},
    {"FocusedNormal", With(Built(), [](ShadeDrawInputs& i) { i.focus = true; }), ShadeBody::Normal,
     0, ShadeIcon::Normal, false, 0, ShadeEdge::Raised, 0, true, ShadeCaptionColor::Caption},
    {"FocusWithZeroBorderDrawsNoFrame",
     With(Built(),
          [](ShadeDrawInputs& i) {
            // With a zero border no focus frame is planned, even though focus is set.
            i.focus = true;
            i.borderSize = 0;
          }),
     ShadeBody::Normal, 0, ShadeIcon::Normal, false, 0, ShadeEdge::Raised, 0, false,
     ShadeCaptionColor::Caption},
    {"DefaultAtRestDoubleEdge", With(Built(), [](ShadeDrawInputs& i) { i.isDefault = true; }),
     ShadeBody::Normal, 0, ShadeIcon::Normal, false, 0, ShadeEdge::DefaultDouble, 0, false,
     ShadeCaptionColor::Caption},
    {"PressedPush",
     With(Built(),
          [](ShadeDrawInputs& i) {
            i.selected = true;
            i.focus = true;
          }),
     ShadeBody::Down, 1, ShadeIcon::Down, false, 1, ShadeEdge::Sunken, 1, true,
     ShadeCaptionColor::Caption},
    {"PressedWhileHoveredKeepsHoverCaption",
     With(Built(),
          [](ShadeDrawInputs& i) {
            i.selected = true;
            i.hovered = true;
          }),
     ShadeBody::Down, 1, ShadeIcon::Down, false, 1, ShadeEdge::Sunken, 1, false,
     ShadeCaptionColor::Hover},
    {"CheckedBoxWithoutPushLike",
     With(Built(),
          [](ShadeDrawInputs& i) {
            i.checked = true;
            // Checked but not push-like: the Down body without any offset and with no edge at all.
            i.pushLike = false;
            i.drawBorder = 0;
          }),
     ShadeBody::Down, 0, ShadeIcon::Down, false, 0, ShadeEdge::None, 0, false,
     ShadeCaptionColor::Caption},
    {"UncheckedBoxWithoutPushLikeNoEdge",
     With(Built(),
          [](ShadeDrawInputs& i) {
            i.pushLike = false;
            i.drawBorder = 0;
          }),
     ShadeBody::Normal, 0, ShadeIcon::Normal, false, 0, ShadeEdge::None, 0, false,
     ShadeCaptionColor::Caption},
    {"FlatAtRestNoEdge", With(Built(), [](ShadeDrawInputs& i) { i.flat = true; }),
     ShadeBody::Normal, 0, ShadeIcon::Normal, false, 0, ShadeEdge::None, 0, false,
     ShadeCaptionColor::Caption},
    {"FlatHoveredThinRaised",
     With(Built(),
          [](ShadeDrawInputs& i) {
            i.flat = true;
            i.hovered = true;
          }),
     ShadeBody::Hover, 0, ShadeIcon::Hover, false, 0, ShadeEdge::ThinRaised, 0, false,
     ShadeCaptionColor::Hover},
    {"FlatPressedThinSunken",
     With(Built(),
          [](ShadeDrawInputs& i) {
            i.flat = true;
            i.selected = true;
          }),
     ShadeBody::Down, 1, ShadeIcon::Down, false, 1, ShadeEdge::ThinSunken, 1, false,
     ShadeCaptionColor::Caption},
    {"FlatDefaultHoveredDoubleEdge",
     With(Built(),
          [](ShadeDrawInputs& i) {
            i.flat = true;
            i.hovered = true;
            i.isDefault = true;
          }),
     ShadeBody::Hover, 0, ShadeIcon::Hover, false, 0, ShadeEdge::DefaultDouble, 0, false,
     ShadeCaptionColor::Hover},
    {"DisabledEmbossedNoFocus",
     With(Built(),
          [](ShadeDrawInputs& i) {
            // Disabled ignores both focus and the pressed state, so there is no frame and no
            // offset, and the caption is embossed.
            i.disabled = true;
            i.focus = true;
            i.selected = true;
          }),
     ShadeBody::Disabled, 0, ShadeIcon::Normal, true, 0, ShadeEdge::Raised, 0, false,
     ShadeCaptionColor::Embossed},
    {"DisabledWithOwnIcon",
     With(Built(),
          [](ShadeDrawInputs& i) {
            // A disabled icon of its own replaces the normal icon and turns off the disabled
            // effect.
            i.disabled = true;
            i.iconDisabled = true;
          }),
     ShadeBody::Disabled, 0, ShadeIcon::Disabled, false, 0, ShadeEdge::Raised, 0, false,
     ShadeCaptionColor::Embossed},
    {"DisabledFlatNoEdge",
     With(Built(),
          [](ShadeDrawInputs& i) {
            i.disabled = true;
            i.flat = true;
          }),
     ShadeBody::Disabled, 0, ShadeIcon::Normal, true, 0, ShadeEdge::None, 0, false,
     ShadeCaptionColor::Embossed},
    {"NoImagesNoIconsFaceFill", ShadeDrawInputs{}, ShadeBody::FaceFill, 0, ShadeIcon::None, false,
     0, ShadeEdge::Raised, 0, false, ShadeCaptionColor::Caption},
    {"NoImagesPressedFaceFillStillOffsetsCaption",
     With(ShadeDrawInputs{}, [](ShadeDrawInputs& i) { i.selected = true; }), ShadeBody::FaceFill, 0,
     ShadeIcon::None, false, 0, ShadeEdge::Sunken, 1, false, ShadeCaptionColor::Caption},
    {"HoverWithoutHoverIconShowsNormal",
     With(Built(),
          [](ShadeDrawInputs& i) {
            // With no hover icon the normal icon is shown, while body and caption still follow the
            // hover.
            i.hovered = true;
            i.iconHover = false;
          }),
     ShadeBody::Hover, 0, ShadeIcon::Normal, false, 0, ShadeEdge::Raised, 0, false,
     ShadeCaptionColor::Hover},
};

class PlanShadeDrawTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanShadeDrawTest, BodyIconEdgeFocusCaption) {
  const PlanCase& c = GetParam();
  // PlanShadeDraw only decides what a paint would draw from the inputs, with no window involved,
  // so the whole plan can be compared field by field.
  const ShadeDrawPlan plan = PlanShadeDraw(c.in);
  EXPECT_EQ(plan.body, c.body);
  EXPECT_EQ(plan.bodyOffset, c.bodyOffset);
  EXPECT_EQ(plan.icon, c.icon);
  EXPECT_EQ(plan.iconDisabledEffect, c.iconDisabledEffect);
  EXPECT_EQ(plan.iconOffset, c.iconOffset);
  EXPECT_EQ(plan.edge, c.edge);
  EXPECT_EQ(plan.captionOffset, c.captionOffset);
  EXPECT_EQ(plan.focusFrame, c.focus);
  EXPECT_EQ(plan.captionColor, c.color);
}

INSTANTIATE_TEST_SUITE_P(States, PlanShadeDrawTest, testing::ValuesIn(kPlanCases),
                         [](const testing::TestParamInfo<PlanCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
