// The two dialogs at the screen's DPI, in this process: every text fits its
// control with the control's own font, every visible control lies inside its
// dialog, and the pictures have the sizes they are made for (the stored ones
// at 96 DPI, the dialog's own above). The same tests hold at every DPI the
// prefix is set to; the test run's prefix is at 96.
//
// Also the picture sources themselves: each, scaled to the picture's 96 DPI
// size, looks like the stored 96 DPI picture, and the bitmaps and icons made
// from them have the sizes asked for.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/CxShadeButton.h"
#include "controls/PictureScale.h"
#include "controls/ScaledPicture.h"
#include "resource.h"
#include "tests/e2e/HostsFileFixture.h"
#include "tests/e2e/InProcessDialog.h"
#include "ui/AboutDlg.h"
#include "ui/DpiPictures.h"
#include "ui/HalberdDlg.h"
#include "win/WinApp.h"

namespace {

std::string TextOf(HWND control) {
  char text[512] = "";
  GetWindowTextA(control, text, sizeof text);
  return text;
}

SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

// The width the text takes in the control's own font, as a static draws it.
int TextWidth(HWND control, const std::string& text) {
  HDC dc = GetDC(control);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  RECT r{0, 0, 10000, 0};
  const bool noPrefix = (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX) != 0;
  DrawTextA(dc, text.c_str(), -1, &r,
            DT_CALCRECT | DT_SINGLELINE | DT_LEFT | (noPrefix ? DT_NOPREFIX : 0));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return r.right - r.left;
}

bool IsTextStatic(HWND control) {
  char className[16] = "";
  GetClassNameA(control, className, sizeof className);
  const unsigned type = static_cast<unsigned>(GetWindowLongA(control, GWL_STYLE)) & SS_TYPEMASK;
  return lstrcmpiA(className, "Static") == 0 && type == SS_LEFT;
}

// Every text static's text, or the text given for it, fits with 2 pixels
// to spare at the right (a static draws from its left edge).
void ExpectTextsFit(HWND dialog, const std::vector<std::pair<int, std::string>>& textsToTry) {
  int checked = 0;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsTextStatic(child))
      continue;
    std::vector<std::string> texts{TextOf(child)};
    for (const auto& tried : textsToTry) {
      if (tried.first == GetDlgCtrlID(child))
        texts.push_back(tried.second);
    }
    for (const std::string& text : texts) {
      if (text.empty())
        continue;
      ++checked;
      EXPECT_LE(TextWidth(child, text) + 2, ClientSize(child).cx)
          << "control " << GetDlgCtrlID(child) << " \"" << text << "\"";
    }
  }
  EXPECT_GE(checked, 6);
}

void ExpectControlsInside(HWND dialog) {
  const SIZE client = ClientSize(dialog);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE))
      continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.cx && r.bottom <= client.cy)
        << "control " << GetDlgCtrlID(child) << " at " << r.left << "," << r.top << "-" << r.right
        << "," << r.bottom << " in " << client.cx << "x" << client.cy;
  }
}

PictureSize Expected(HWND dialog, PictureSize at96, bool isIcon) {
  const DialogScale scale(dialog);
  if (!scale.ScalesPictures())
    return at96;
  const PictureSize units = DialogBaseUnits(dialog);
  return ScaledPictureSize(at96, units.width, units.height, isIcon);
}

PictureSize IconSizeOf(HWND dialog, int id) {
  auto* button = dynamic_cast<CxShadeButton*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, id)));
  if (!button)
    return {-1, -1};
  const RECT r = button->GetIconRect();
  return {r.right - r.left, r.bottom - r.top};
}

PictureSize SizeOf(HWND control) {
  const SIZE s = ClientSize(control);
  return {s.cx, s.cy};
}

class DialogScaleTest : public HostsFileFixture {
 protected:
  static void SetUpTestSuite() { InitCommonControlsForLayer(); }
};

TEST_F(DialogScaleTest, MainDialogTextsFitAndControlsStayInside) {
  WriteHosts("127.0.0.1 localhost\r\n");
  bool inspected = false;
  RunDialog<CHalberdDlg>([&](HWND dialog) {
    inspected = true;
    // The hidden state label and the version announcement show later.
    ExpectTextsFit(dialog, {{IDC_VERSION_LINK, "New Version 3.1 is Available, Download Now"},
                            {IDC_BLOCKED_LABEL, "BLOCKED"},
                            {IDC_UNBLOCKED_LABEL, "UNBLOCKED"}});
    ExpectControlsInside(dialog);
  });
  EXPECT_TRUE(inspected);
}

TEST_F(DialogScaleTest, AboutDialogTextsFitAndControlsStayInside) {
  bool inspected = false;
  RunDialog<CAboutDlg>([&](HWND dialog) {
    inspected = true;
    ExpectTextsFit(dialog, {});
    ExpectControlsInside(dialog);
  });
  EXPECT_TRUE(inspected);
}

TEST_F(DialogScaleTest, MainDialogPicturesHaveTheirSizeForTheDpi) {
  WriteHosts("127.0.0.1 localhost\r\n");
  bool inspected = false;
  RunDialog<CHalberdDlg>([&](HWND dialog) {
    inspected = true;
    const DialogScale scale(dialog);
    RECT banner{0, 0, 343, 63};
    MapDialogRect(dialog, &banner);
    const PictureSize bannerSize =
        scale.ScalesPictures() ? PictureSize{banner.right, banner.bottom} : PictureSize{515, 102};
    EXPECT_EQ(SizeOf(GetDlgItem(dialog, IDC_BANNER)), bannerSize);
    EXPECT_EQ(IconSizeOf(dialog, IDC_TOGGLE_BUTTON), Expected(dialog, {32, 32}, true));
    EXPECT_EQ(IconSizeOf(dialog, IDC_STATUS_BUTTON), Expected(dialog, {128, 128}, true));
    EXPECT_EQ(IconSizeOf(dialog, IDC_HELP_BUTTON), Expected(dialog, {24, 24}, true));
  });
  EXPECT_TRUE(inspected);
}

TEST_F(DialogScaleTest, AboutDialogPicturesHaveTheirSizeForTheDpi) {
  bool inspected = false;
  RunDialog<CAboutDlg>([&](HWND dialog) {
    inspected = true;
    EXPECT_EQ(SizeOf(FindPictureStatic(dialog, SS_BITMAP)), Expected(dialog, {72, 72}, false));
    const DialogScale scale(dialog);
    // At 96 DPI the static loads the emblem at the system's icon size.
    const PictureSize emblem = scale.ScalesPictures() ? Expected(dialog, {32, 32}, true)
                                                      : PictureSize{GetSystemMetrics(SM_CXICON),
                                                                    GetSystemMetrics(SM_CYICON)};
    EXPECT_EQ(SizeOf(FindPictureStatic(dialog, SS_ICON)), emblem);
  });
  EXPECT_TRUE(inspected);
}

// ---------------------------------------------------------------- sources

// Premultiplied BGRA pixels of a bitmap, rows top first.
std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap, PictureSize size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(size.width) * size.height);
  HDC dc = GetDC(nullptr);
  const int rows = GetDIBits(dc, bitmap, 0, size.height, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  if (rows != size.height)
    return {};
  return pixels;
}

std::uint32_t Premultiplied(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  std::uint32_t out = a << 24;
  for (int c = 0; c < 3; ++c)
    out |= (((p >> (8 * c)) & 0xFF) * a + 127) / 255 << (8 * c);
  return out;
}

// An icon's own colour pixels (straight alpha in the icon), premultiplied.
std::vector<std::uint32_t> IconPixels(HICON icon, PictureSize size) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info))
    return {};
  std::vector<std::uint32_t> pixels = PixelsOf(info.hbmColor, size);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  for (std::uint32_t& p : pixels)
    p = Premultiplied(p);
  return pixels;
}

// Mean difference per channel, 0 to 255.
double MeanDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                      bool opaque) {
  if (a.size() != b.size() || a.empty())
    return 255;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int c = 0; c < (opaque ? 3 : 4); ++c)
      sum += std::abs(static_cast<int>((a[i] >> (8 * c)) & 0xFF) -
                      static_cast<int>((b[i] >> (8 * c)) & 0xFF));
  }
  return sum / (a.size() * (opaque ? 3 : 4));
}

std::vector<std::uint32_t> UpsideDown(const std::vector<std::uint32_t>& pixels, PictureSize size) {
  std::vector<std::uint32_t> out(pixels.size());
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x)
      out[static_cast<size_t>(y) * size.width + x] =
          pixels[static_cast<size_t>(size.height - 1 - y) * size.width + x];
  }
  return out;
}

struct Stored {
  int number;
  PictureSize size;
  bool isIcon;
  int other;  // a picture of the same size to tell it from; 0: itself upside down
};

TEST(ScaledPictureTest, EverySourceScaledToTheStoredSizeLooksLikeTheStoredPicture) {
  const Stored pictures[] = {
      {IDB_BANNER, {515, 102}, false, 0},
      {IDB_ABOUT_PICTURE, {72, 72}, false, 0},
      {IDI_EMBLEM, {32, 32}, true, 0},
      {IDI_HELP, {24, 24}, true, 0},
      {IDI_BLOCK_HOVER, {34, 34}, true, IDI_UNBLOCK_HOVER},
      {IDI_UNBLOCK_DISABLED, {32, 32}, true, IDI_BLOCK_DISABLED},
      {IDI_STATUS_BLOCKED, {128, 128}, true, IDI_STATUS_UNBLOCKED},
      {IDI_STATUS_UNBLOCKED_HOVER, {130, 130}, true, IDI_STATUS_BLOCKED_HOVER},
  };
  for (const Stored& p : pictures) {
    SCOPED_TRACE(p.number);
    std::vector<std::uint32_t> stored;
    if (p.isIcon) {
      HICON icon =
          static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(p.number),
                                        IMAGE_ICON, p.size.width, p.size.height, 0));
      ASSERT_TRUE(icon);
      stored = IconPixels(icon, p.size);
      DestroyIcon(icon);
    } else {
      HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(p.number));
      ASSERT_TRUE(bitmap);
      stored = PixelsOf(bitmap, p.size);
      DeleteObject(bitmap);
    }
    ASSERT_FALSE(stored.empty());
    // Made from the 125 percent source, the smallest that covers the size.
    const std::vector<std::uint32_t> made = ScaledPicturePixels(p.number, p.size);
    ASSERT_EQ(made.size(), stored.size());
    const double difference = MeanDifference(made, stored, !p.isIcon);
    EXPECT_LT(difference, 6.0);
    // The measure tells the picture from another one, or from its pixels rearranged.
    const std::vector<std::uint32_t> other =
        p.other ? ScaledPicturePixels(p.other, p.size) : UpsideDown(made, p.size);
    EXPECT_GT(MeanDifference(other, stored, !p.isIcon), 3 * difference);
  }
}

TEST(ScaledPictureTest, BitmapsAndIconsHaveTheSizeAskedFor) {
  for (PictureSize size : {PictureSize{600, 126}, PictureSize{1029, 197}, PictureSize{772, 150}}) {
    HBITMAP bitmap = MakeScaledBitmap(IDB_BANNER, size);
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, size.width);
    EXPECT_EQ(info.bmHeight, size.height);
    EXPECT_EQ(info.bmBitsPixel, 24);
    DeleteObject(bitmap);
  }
  for (int side : {38, 46, 62, 246, 300}) {
    HICON icon = MakeScaledIcon(IDI_STATUS_BLOCKED, {side, side});
    ASSERT_TRUE(icon);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    // A button takes twice the hot spot as the icon's size.
    EXPECT_EQ(static_cast<int>(info.xHotspot) * 2, side);
    EXPECT_EQ(static_cast<int>(info.yHotspot) * 2, side);
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, side);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  // A picture without stored sources: nothing.
  EXPECT_EQ(MakeScaledIcon(IDR_MAINFRAME, {40, 40}), nullptr);
  EXPECT_EQ(MakeScaledBitmap(12345, {40, 40}), nullptr);
}

}  // namespace
