// The shade button in a real dialog under Wine: binding, the check and radio
// protocols, tooltip texts, icons and their ownership, and its paint read
// back pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/widgets/WidgetsDialog.h"
#include "win/GuiObjectCount.h"

namespace {

std::string TipText(CxShadeButton& button) {
  char text[256] = {};
  button.GetToolTip().GetText(text, sizeof text, &button);
  return text;
}

POINT Centre(CWnd& window) {
  RECT client{};
  window.GetClientRect(&client);
  return POINT{client.right / 2, client.bottom / 2};
}

void Click(CWnd& window, POINT at, POINT releaseAt) {
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(releaseAt.x, releaseAt.y));
}

TEST(ShadeButton, BindingFixesKindAndMakesTheButtonOwnerDrawn) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    EXPECT_EQ(d.m_push.GetKind(), ShadeButtonKind::Push);
    EXPECT_TRUE(d.m_push.IsPushLike());
    EXPECT_EQ(d.m_push.GetDrawBorder(), 1);
    EXPECT_EQ(d.m_check.GetKind(), ShadeButtonKind::Check);
    EXPECT_EQ(d.m_check.GetDrawBorder(), 0);  // a check box without BS_PUSHLIKE
    EXPECT_EQ(d.m_radioB.GetKind(), ShadeButtonKind::Radio);
    EXPECT_TRUE(d.m_flat.IsFlat());
    EXPECT_EQ(d.m_flat.GetDrawBorder(), 1);
    EXPECT_EQ(d.m_push.GetCaptionFormat(), UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    for (CxShadeButton* button : {&d.m_push, &d.m_check, &d.m_radioA, &d.m_flat}) {
      EXPECT_EQ(button->GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));
    }
  });
}

TEST(ShadeButton, RadioCheckPostsGroupUncheckAndPushStaysUnchecked) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    d.m_radioB.SendMessage(BM_SETCHECK, 1);
    PumpPending();
    ASSERT_TRUE(d.m_radioB.IsChecked());

    d.m_radioA.SendMessage(BM_SETCHECK, 1);
    // Posted, not sent: B is still checked until the queue is served.
    EXPECT_TRUE(d.m_radioA.IsChecked());
    EXPECT_TRUE(d.m_radioB.IsChecked());
    MSG pending{};
    EXPECT_TRUE(::PeekMessageA(&pending, d.m_radioB.m_hWnd, WM_GROUP_UNCHECK, WM_GROUP_UNCHECK,
                               PM_NOREMOVE));
    EXPECT_FALSE(::PeekMessageA(&pending, d.m_radioA.m_hWnd, WM_GROUP_UNCHECK, WM_GROUP_UNCHECK,
                                PM_NOREMOVE));
    PumpPending();
    EXPECT_TRUE(d.m_radioA.IsChecked());
    EXPECT_FALSE(d.m_radioB.IsChecked());
    EXPECT_FALSE(d.m_radioC.IsChecked());
    EXPECT_EQ(d.m_radioA.SendMessage(BM_GETCHECK), 1);
    EXPECT_EQ(d.m_radioB.SendMessage(BM_GETCHECK), 0);
    // The check box is in a group of its own: untouched.
    d.m_check.SendMessage(BM_SETCHECK, 1);
    d.m_radioC.SendMessage(BM_SETCHECK, 1);
    PumpPending();
    EXPECT_TRUE(d.m_check.IsChecked());
    EXPECT_FALSE(d.m_radioA.IsChecked());

    d.m_push.SendMessage(BM_SETCHECK, 1);
    EXPECT_FALSE(d.m_push.IsChecked());
    EXPECT_EQ(d.m_push.SendMessage(BM_GETCHECK), 0);

    // The uncheck message to a button that is not checked changes nothing, not even its paint.
    ::ValidateRect(d.m_radioB.m_hWnd, nullptr);
    d.m_radioB.SendMessage(WM_GROUP_UNCHECK);
    EXPECT_FALSE(::GetUpdateRect(d.m_radioB.m_hWnd, nullptr, FALSE));
    EXPECT_FALSE(d.m_radioB.IsChecked());
  });
}

TEST(ShadeButton, GroupWalkEndsEvenWhenTheCheckedButtonIsSkipped) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    d.m_radioB.SendMessage(BM_SETCHECK, 1);
    d.m_radioC.SendMessage(BM_SETCHECK, 1);
    PumpPending();
    // A disabled control is skipped by the group walk, so it never comes back to A itself.
    d.m_radioA.EnableWindow(FALSE);
    d.m_radioA.SendMessage(BM_SETCHECK, 1);  // must return
    PumpPending();
    EXPECT_TRUE(d.m_radioA.IsChecked());
    EXPECT_FALSE(d.m_radioB.IsChecked());
    EXPECT_FALSE(d.m_radioC.IsChecked());
  });
}

TEST(ShadeButton, CheckBoxTogglesOnReleaseOverItSpaceAndDoubleClick) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    const POINT centre = Centre(d.m_check);
    Click(d.m_check, centre, centre);
    EXPECT_TRUE(d.m_check.IsChecked());
    EXPECT_FALSE(d.m_check.IsMouseDown());
    Click(d.m_check, centre, POINT{-20, -20});  // released outside: no change
    EXPECT_TRUE(d.m_check.IsChecked());
    Click(d.m_check, centre, centre);
    EXPECT_FALSE(d.m_check.IsChecked());

    // The second click of a double click acts as a click: two toggles.
    Click(d.m_check, centre, centre);
    d.m_check.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    d.m_check.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_FALSE(d.m_check.IsChecked());

    // Every space key-down toggles, auto-repeats included.
    d.m_check.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_TRUE(d.m_check.IsChecked());
    d.m_check.SendMessage(WM_KEYDOWN, VK_SPACE, 0x40000001);
    EXPECT_FALSE(d.m_check.IsChecked());
    d.m_check.SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);

    // A radio button clicked when already checked stays checked.
    const POINT radio = Centre(d.m_radioC);
    Click(d.m_radioC, radio, radio);
    Click(d.m_radioC, radio, radio);
    EXPECT_TRUE(d.m_radioC.IsChecked());
  });
}

TEST(ShadeButton, TooltipTextFollowsTheCheckState) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    EXPECT_EQ(d.m_check.GetToolTip().m_hWnd, nullptr);
    d.m_check.SetTipTexts("Block ads", "Unblock ads");
    // The window comes with the first mouse message over the button, with the text of the
    // state the button is in then.
    EXPECT_EQ(d.m_check.GetToolTip().m_hWnd, nullptr);
    d.m_check.SendMessage(BM_SETCHECK, 1);
    const POINT centre = Centre(d.m_check);
    d.m_check.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    const HWND tip = d.m_check.GetToolTip().m_hWnd;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TipText(d.m_check), "Unblock ads");
    d.m_check.SendMessage(BM_SETCHECK, 0);
    EXPECT_EQ(TipText(d.m_check), "Block ads");
    d.m_check.SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(TipText(d.m_check), "Unblock ads");
    d.m_check.SendMessage(BM_SETCHECK, 0);
    EXPECT_EQ(TipText(d.m_check), "Block ads");

    // Later calls only update the text, in the same window; an empty checked text shows the other.
    d.m_check.SetTipTexts("Only text", "");
    EXPECT_EQ(d.m_check.GetToolTip().m_hWnd, tip);
    d.m_check.SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(TipText(d.m_check), "Only text");

    // A button never given texts gets no tooltip, whatever the mouse does.
    d.m_push.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(d.m_push.GetToolTip().m_hWnd, nullptr);

    // Unchecked by the group: back to the plain text.
    d.m_radioA.SetTipTexts("Radio", "Radio on");
    d.m_radioA.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    d.m_radioA.SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(TipText(d.m_radioA), "Radio on");
    d.m_radioB.SendMessage(BM_SETCHECK, 1);
    PumpPending();
    EXPECT_EQ(TipText(d.m_radioA), "Radio");
  });
}

TEST(ShadeButton, SetIconsTwiceReleasesTheFirstSetAndSharesHandlesOnce) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    const long before = LiveGuiObjects();
    d.m_push.SetIcons(IDI_TEST_NORMAL, kIconAtLeft, IDI_TEST_DISABLED, IDI_TEST_HOVER);
    EXPECT_EQ(LiveGuiObjects(), before + 1);  // hover and disabled icons come at first use
    const HICON first = d.m_push.GetIcon(ShadeIcon::Normal);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(d.m_push.GetIcon(ShadeIcon::Down), first);
    EXPECT_NE(d.m_push.GetIcon(ShadeIcon::Hover), first);
    EXPECT_NE(d.m_push.GetIcon(ShadeIcon::Disabled), nullptr);
    EXPECT_EQ(LiveGuiObjects(), before + 3);
    // 32-pixel icon, hot spot 16: 4 inside the border at the left, centred vertically.
    RECT window{};
    d.m_push.GetWindowRect(&window);
    const int height = window.bottom - window.top;
    const RECT rect = d.m_push.GetIconRect();
    EXPECT_EQ(rect.left, 8);
    EXPECT_EQ(rect.right - rect.left, 32);
    EXPECT_EQ(rect.top, height / 2 - 16 > 0 ? height / 2 - 16 : 0);
    EXPECT_EQ(d.m_push.GetIconPlacement(), kIconAtLeft);

    // The same icons again keep the handles loaded; only the placement changes.
    const HICON hover = d.m_push.GetIcon(ShadeIcon::Hover);
    d.m_push.SetIcons(IDI_TEST_NORMAL, kIconCentred, IDI_TEST_DISABLED, IDI_TEST_HOVER);
    EXPECT_EQ(LiveGuiObjects(), before + 3);
    EXPECT_EQ(d.m_push.GetIcon(ShadeIcon::Normal), first);
    EXPECT_EQ(d.m_push.GetIcon(ShadeIcon::Hover), hover);
    EXPECT_EQ(d.m_push.GetIconPlacement(), kIconCentred);

    // A disabled icon of the normal icon's number is the normal icon's handle.
    d.m_push.SetIcons(IDI_TEST_NORMAL, kIconCentred, IDI_TEST_NORMAL, IDI_TEST_HOVER);
    EXPECT_EQ(d.m_push.GetIcon(ShadeIcon::Disabled), d.m_push.GetIcon(ShadeIcon::Normal));
    EXPECT_NE(d.m_push.GetIcon(ShadeIcon::Hover), d.m_push.GetIcon(ShadeIcon::Normal));
    EXPECT_EQ(LiveGuiObjects(), before + 2);

    // No hover, no disabled icon: the normal one serves for hover; one handle in all.
    d.m_push.SetIcons(IDI_TEST_NORMAL, kIconCentred, 0, 0);
    EXPECT_EQ(LiveGuiObjects(), before + 1);
    EXPECT_EQ(d.m_push.GetIcon(ShadeIcon::Hover), d.m_push.GetIcon(ShadeIcon::Normal));
    EXPECT_EQ(d.m_push.GetIcon(ShadeIcon::Disabled), nullptr);

    // A missing normal icon: no icons at all, rectangle and placement kept.
    const RECT kept = d.m_push.GetIconRect();
    d.m_push.SetIcons(999, kIconAtLeft, IDI_TEST_DISABLED, IDI_TEST_HOVER);
    EXPECT_EQ(LiveGuiObjects(), before);
    EXPECT_EQ(d.m_push.GetIcon(ShadeIcon::Normal), nullptr);
    EXPECT_EQ(d.m_push.GetIcon(ShadeIcon::Hover), nullptr);
    EXPECT_EQ(d.m_push.GetIcon(ShadeIcon::Disabled), nullptr);
    const RECT after = d.m_push.GetIconRect();
    EXPECT_TRUE(::EqualRect(&kept, &after) != FALSE);
    EXPECT_EQ(d.m_push.GetIconPlacement(), kIconCentred);
  });
}

TEST(ShadeButton, CaptionFontCutsTheFaceNameAndColoursReturnTheFormer) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    EXPECT_TRUE(d.m_push.SetCaptionFont("Tahoma", 19, 900, 0, 0));
    ASSERT_NE(d.m_push.GetCaptionLogFont(), nullptr);
    EXPECT_STREQ(d.m_push.GetCaptionLogFont()->lfFaceName, "Tahoma");
    EXPECT_EQ(d.m_push.GetCaptionLogFont()->lfHeight, 19);
    EXPECT_EQ(d.m_push.GetCaptionLogFont()->lfWeight, 900);
    const std::string longName(40, 'F');
    d.m_push.SetCaptionFont(longName.c_str(), 12, 400, 1, 1);
    EXPECT_EQ(std::string(d.m_push.GetCaptionLogFont()->lfFaceName), std::string(31, 'F'));
    EXPECT_EQ(d.m_push.GetCaptionLogFont()->lfItalic, 1);

    // Before SetCaptionColors, hovering keeps the caption colour.
    EXPECT_EQ(d.m_push.GetHoverCaptionColor(), d.m_push.GetCaptionColor());
    EXPECT_EQ(d.m_push.GetCaptionColor(), ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(d.m_push.SetCaptionColors(RGB(0, 0, 0), RGB(255, 0, 0)),
              ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(d.m_push.SetCaptionColors(RGB(1, 1, 1), RGB(2, 2, 2)), RGB(0, 0, 0));
  });
}

// A button may never be hovered or disabled: those icons are loaded when a
// drawing first needs them, and then drawn.
TEST(ShadeButton, HoverAndDisabledIconsAreLoadedWhenFirstDrawn) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    const long before = LiveGuiObjects();
    d.m_push.SetIcons(IDI_TEST_NORMAL, kIconCentred, IDI_TEST_DISABLED, IDI_TEST_HOVER);
    const auto plain = Render(d.m_push, 0);
    Render(d.m_push, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(LiveGuiObjects(), before + 1);

    const POINT centre = Centre(d.m_push);
    d.m_push.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    ASSERT_TRUE(d.m_push.IsHovered());
    const auto hovered = Render(d.m_push, 0);
    EXPECT_EQ(LiveGuiObjects(), before + 2);
    d.m_push.SendMessage(WM_MOUSELEAVE);
    const auto disabled = Render(d.m_push, ODS_DISABLED);
    EXPECT_EQ(LiveGuiObjects(), before + 3);

    // Each state's own icon is in the picture: the middle row of the icon
    // rectangle differs from the normal icon's in both.
    const RECT icon = d.m_push.GetIconRect();
    const int y = (icon.top + icon.bottom) / 2;
    auto rowDiffers = [&](const Canvas& other) {
      for (int x = icon.left; x < icon.right; ++x)
        if (other.At(x, y) != plain->At(x, y))
          return true;
      return false;
    };
    EXPECT_TRUE(rowDiffers(*hovered));
    EXPECT_TRUE(rowDiffers(*disabled));
  });
}

TEST(ShadeButton, HoverStartsOnMoveEndsOnLeaveAndIsDroppedOnPress) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    const POINT centre = Centre(d.m_push);
    d.m_push.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_TRUE(d.m_push.IsHovered());
    d.m_push.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(d.m_push.IsHovered());
    d.m_push.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    d.m_push.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_FALSE(d.m_push.IsHovered());
    EXPECT_TRUE(d.m_push.IsMouseDown());
    EXPECT_EQ(::GetCapture(), d.m_push.m_hWnd);
    EXPECT_TRUE(d.m_push.GetState() & BST_PUSHED);
    // Moving off while down releases the pushed look; back over presses it again.
    d.m_push.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-30, -30));
    EXPECT_FALSE(d.m_push.GetState() & BST_PUSHED);
    EXPECT_FALSE(d.m_push.IsHovered());
    d.m_push.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_TRUE(d.m_push.GetState() & BST_PUSHED);
    // Losing the focus while captured drops the capture and the mouse-down state.
    ::SetFocus(d.m_flat.m_hWnd);
    EXPECT_FALSE(d.m_push.IsMouseDown());
    EXPECT_NE(::GetCapture(), d.m_push.m_hWnd);
  });
}

// ---- painting
// ------------------------------------------------------------------------------------

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
  void Add(int x, int y) {
    if (x < left)
      left = x;
    if (y < top)
      top = y;
    if (x > right)
      right = x;
    if (y > bottom)
      bottom = y;
  }
};

TEST(ShadeButtonPaint, FocusFrameIsDottedWithUndrawnTopCorners) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    d.m_push.SetWindowText("");
    d.m_push.BuildShades();
    const auto plain = Render(d.m_push, 0);
    const auto focused = Render(d.m_push, ODS_FOCUS);
    const int w = focused->width(), h = focused->height(), b = 4;
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW),
                   light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int x = b + 1; x <= w - b - 1; ++x) {
      const COLORREF expected = ((x - (b + 1)) % 2 == 0) ? shadow : light;
      EXPECT_EQ(focused->At(x, b), expected) << "top x=" << x;
      EXPECT_EQ(focused->At(x, h - b), expected) << "bottom x=" << x;
    }
    // The vertical strip's first memory row is the image's bottom row: index 0 at the bottom end.
    const int vLength = h - 2 * b;
    for (int i = 0; i < vLength; ++i) {
      const int y = b + 1 + i;
      const COLORREF expected = ((vLength - 1 - i) % 2 == 0) ? shadow : light;
      EXPECT_EQ(focused->At(b, y), expected) << "left y=" << y;
      EXPECT_EQ(focused->At(w - b, y), expected) << "right y=" << y;
    }
    // The two top corners are not drawn: the body shows there.
    EXPECT_EQ(focused->At(b, b), plain->At(b, b));
    EXPECT_EQ(focused->At(w - b, b), plain->At(w - b, b));
    // Without the focus state the body shows where the frame would be.
    int framePixels = 0;
    for (int x = b + 1; x <= w - b - 1; ++x)
      framePixels += plain->At(x, b) == shadow || plain->At(x, b) == light;
    EXPECT_EQ(framePixels, 0);
  });
}

TEST(ShadeButtonPaint, PressedBodyIsTheBrightOneMovedByOnePixel) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    d.m_push.SetWindowText("");
    d.m_push.BuildShades();
    const auto pressed = Render(d.m_push, ODS_SELECTED);
    Canvas reference(pressed->width(), pressed->height());
    d.m_push.GetShade(ShadeBody::Down).DrawAt(reference.dc(), 0, 0);
    int compared = 0;
    for (int y = 3; y < pressed->height() - 4; ++y) {
      for (int x = 3; x < pressed->width() - 4; ++x) {
        ASSERT_EQ(pressed->At(x + 1, y + 1), reference.At(x, y)) << x << "," << y;
        ++compared;
      }
    }
    EXPECT_GT(compared, 100);
    // The sunken edge: shadow at the outer top-left.
    EXPECT_EQ(pressed->At(0, 0), ::GetSysColor(COLOR_BTNSHADOW));
  });
}

TEST(ShadeButtonPaint, DefaultButtonHasADoubleEdgeAndItsFrameOnePixelIn) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    d.m_push.SetWindowText("");
    d.m_push.BuildShades();
    const auto drawn = Render(d.m_push, ODS_DEFAULT | ODS_FOCUS);
    const int w = drawn->width(), h = drawn->height();
    Canvas reference(w, h);
    RECT r{0, 0, w, h};
    ::DrawEdge(reference.dc(), &r, EDGE_SUNKEN, BF_RECT);
    ::InflateRect(&r, -1, -1);
    ::DrawEdge(reference.dc(), &r, EDGE_RAISED, BF_RECT);
    // Three rings of edge pixels; at the bottom only two, since the side strips of the focus
    // frame, at their built length, reach the third.
    for (int depth = 0; depth < 3; ++depth) {
      for (int x = depth; x < w - depth; ++x) {
        ASSERT_EQ(drawn->At(x, depth), reference.At(x, depth))
            << "top depth " << depth << " x " << x;
        if (depth < 2) {
          ASSERT_EQ(drawn->At(x, h - 1 - depth), reference.At(x, h - 1 - depth))
              << "bottom depth " << depth;
        }
      }
      for (int y = depth; y < h - depth; ++y) {
        ASSERT_EQ(drawn->At(depth, y), reference.At(depth, y))
            << "left depth " << depth << " y " << y;
        ASSERT_EQ(drawn->At(w - 1 - depth, y), reference.At(w - 1 - depth, y))
            << "right depth " << depth;
      }
    }
    // The focus frame starts from the rectangle shrunk by 1: top line at y = 1 + 4.
    EXPECT_EQ(drawn->At(6, 5), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(drawn->At(7, 5), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  });
}

int Luminance(COLORREF c) {
  return (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) / 10;
}

TEST(ShadeButtonPaint, DisabledCaptionIsEmbossedWithoutFocusFrame) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    d.m_push.SetCaptionFont("Tahoma", 16, 700, 0, 0);
    d.m_push.BuildShades();
    d.m_push.SetCaptionColors(RGB(0, 0, 0), RGB(255, 0, 0));
    d.m_push.SetWindowText("");
    const auto bare = Render(d.m_push, ODS_DISABLED);
    d.m_push.SetWindowText("WWW");
    const auto disabled = Render(d.m_push, ODS_DISABLED);
    const auto disabledFocused = Render(d.m_push, ODS_DISABLED | ODS_FOCUS);
    // The body is the same image in both paints, so every changed pixel is text: lighter than the
    // body it belongs to the highlight pass, darker to the grey one (by brightness, not exact
    // colour, since glyph edges may be smoothed).
    Box light, grey;
    for (int y = 3; y < disabled->height() - 3; ++y) {
      for (int x = 3; x < disabled->width() - 3; ++x) {
        const int difference = Luminance(disabled->At(x, y)) - Luminance(bare->At(x, y));
        if (difference > 0)
          light.Add(x, y);
        if (difference < 0)
          grey.Add(x, y);
      }
    }
    ASSERT_FALSE(grey.empty());
    ASSERT_FALSE(light.empty());
    // The grey pass is drawn last, one pixel up and to the left of the highlight pass: the light
    // shows at its right and bottom.
    EXPECT_EQ(light.right, grey.right + 1);
    EXPECT_EQ(light.bottom, grey.bottom + 1);
    EXPECT_GT(light.left, grey.left);
    EXPECT_GT(light.top, grey.top);
    // Neither pass is in the caption colour (black here).
    for (int y = 3; y < disabled->height() - 3; ++y)
      for (int x = 3; x < disabled->width() - 3; ++x)
        ASSERT_NE(disabled->At(x, y), RGB(0, 0, 0));
    // No focus frame on a disabled button.
    for (int x = 0; x < disabled->width(); ++x)
      ASSERT_EQ(disabledFocused->At(x, 4), disabled->At(x, 4));
  });
}

TEST(ShadeButtonPaint, WithoutImagesTheBodyIsTheFaceColour) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    d.m_push.SetWindowText("");
    const auto drawn = Render(d.m_push, ODS_FOCUS);
    EXPECT_EQ(drawn->At(drawn->width() / 2, drawn->height() / 2), ::GetSysColor(COLOR_BTNFACE));
    // No strips built: the focus frame draws nothing.
    EXPECT_EQ(drawn->At(5, 4), ::GetSysColor(COLOR_BTNFACE));
  });
}

}  // namespace
