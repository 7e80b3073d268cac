// Both dialogs of the real Norvane.exe at the screen's DPI (the test runs in
// a prefix of its own per DPI): their size, every visible control inside its
// dialog, the banner across the whole width, every picture drawn at its
// control's size from the stored source for that scale, every text fitting
// its control. Screenshots of both dialogs are saved, named by DPI. Which
// control shows which picture, and the stored sources, come from the art
// generator (res/art/README.md).

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PictureTable.h"
#include "hosts/BlockSection.h"
#include "resource.h"
#include "tests/e2e/HostsFileFixture.h"
#include "tests/e2e/NorvaneProcess.h"
#include "tests/e2e/PictureMatch.h"
#include "tests/e2e/Pixels.h"
#include "tests/e2e/Screenshot.h"
#include "tests/e2e/WindowProbe.h"

namespace {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Dialog base units of an 8-point "MS Shell Dlg" dialog (Tahoma) by DPI, as
// Windows and Wine derive them from the font: 6 x 13 at 96 DPI.
struct BaseUnits {
  int dpi, x, y;
};
const BaseUnits kBaseUnits[] = {
    {96, 6, 13}, {120, 7, 16}, {144, 9, 19}, {168, 10, 23}, {192, 12, 25}};

// A text control and the font the program gives it: a cell height in pixels
// at 96 DPI, which grows with the DPI, or 0 for the dialog's own font.
struct TextControl {
  int id;
  const char* face;
  int height96;
  int weight;
  bool darkOnBackground;  // its ink can be told from the shaded background
  const char* laterText;  // a text the program may put there later, or null
};

const TextControl kMainTexts[] = {
    {IDC_STATUS_CAPTION, "MS Shell Dlg", 21, FW_EXTRABOLD, true, nullptr},
    {IDC_BLOCKED_LABEL, "Tahoma", 24, FW_EXTRABOLD, true, nullptr},
    {IDC_UNBLOCKED_LABEL, "Tahoma", 24, FW_EXTRABOLD, true, nullptr},
    {IDC_TOOLS_LINK, "MS Shell Dlg", 12, FW_BOLD, true, nullptr},
    {IDC_ABOUT_LINK, "Tahoma", 12, FW_SEMIBOLD, false, nullptr},  // light, over the banner
    {IDC_VERSION_LINK, "MS Shell Dlg", 12, FW_BOLD, true,
     "New Version 3.1 is Available, Download Now"},
};

const TextControl kAboutTexts[] = {
    {IDC_ABOUT_TITLE, "MS Shell Dlg", 16, FW_BOLD, true, nullptr},
    {IDC_ABOUT_LICENSE, "MS Shell Dlg", 0, FW_NORMAL, true, nullptr},
    {IDC_ABOUT_AUTHOR, "MS Shell Dlg", 0, FW_NORMAL, true, nullptr},
    {IDC_ABOUT_CONTACT, "MS Shell Dlg", 0, FW_NORMAL, true, nullptr},
    {IDC_SITE_LINK, "MS Shell Dlg", 0, FW_NORMAL, true, nullptr},
    {IDC_ABOUT_NOTICE, "MS Shell Dlg", 0, FW_NORMAL, true, nullptr},
};

std::string SourcePath(const char* name, int percent) {
  return probe::WinePath(NORVANE_ART_DIR) + "\\png\\" + name + "-" + std::to_string(percent) +
         ".png";
}

HFONT MakeFont(const TextControl& text, int dpi) {
  // The dialog font is 8 points; the program's own fonts are pixel heights
  // chosen at 96 DPI and grown with it.
  const int height = text.height96 ? MulDiv(text.height96, dpi, 96) : -MulDiv(8, dpi, 72);
  return CreateFontA(height, 0, 0, 0, text.weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, text.face);
}

int TextWidth(HFONT font, const std::string& text) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size.cx;
}

RECT ClientRectOf(HWND control, HWND dialog) {
  RECT rect{};
  GetClientRect(control, &rect);
  MapWindowPoints(control, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT ScreenRectOfClient(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

HWND StaticOfKind(HWND dialog, DWORD kind) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0 &&
        (static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & SS_TYPEMASK) == kind)
      return child;
  }
  return nullptr;
}

// Marks (alpha 0) the pixels of shown, what the screen shows of control's
// client area, that other visible controls lie over, such as the links over
// the banner; a control that encloses it (the group box around the buttons)
// covers nothing.
Pixels WithOthersCovered(Pixels shown, HWND control) {
  const RECT own = ScreenRectOfClient(control);
  for (HWND other = GetWindow(GetParent(control), GW_CHILD); other;
       other = GetWindow(other, GW_HWNDNEXT)) {
    RECT rect{}, overlap{};
    if (other == control || !IsWindowVisible(other) || !GetWindowRect(other, &rect) ||
        !IntersectRect(&overlap, &rect, &own))
      continue;
    if (rect.left <= own.left && rect.top <= own.top && rect.right >= own.right &&
        rect.bottom >= own.bottom)
      continue;
    for (int y = overlap.top; y < overlap.bottom && y - own.top < shown.height; ++y)
      for (int x = overlap.left; x < overlap.right && x - own.left < shown.width; ++x)
        shown.argb[static_cast<size_t>(y - own.top) * shown.width + (x - own.left)] &= 0x00FFFFFF;
  }
  return shown;
}

int RoundHalfUp(double value) {
  return static_cast<int>(value + 0.5);
}

class DpiLayoutTest : public HostsFileFixture {
 protected:
  void SetUp() override {
    HostsFileFixture::SetUp();
    m_dpi = ScreenDpi();
    if (const char* asked = std::getenv("NORVANE_DPI")) {
      ASSERT_EQ(m_dpi, std::atoi(asked)) << "the prefix's LogPixels did not take effect";
    }
    for (const BaseUnits& units : kBaseUnits) {
      if (units.dpi == m_dpi)
        m_units = units;
    }
    ASSERT_NE(m_units.dpi, 0) << "no base units known for " << m_dpi << " DPI";
  }

  HWND StartNorvane(bool blocked) {
    std::string hosts = "127.0.0.1 localhost\r\n";
    if (blocked)
      hosts += BuildBlockSection(LineEnds::CrLf);
    WriteHosts(hosts);
    EXPECT_TRUE(m_norvane.Start());
    SetCursorPos(0, 0);  // nothing hovered, no tooltip over the pictures
    return m_norvane.MainWindow();
  }
  void TearDown() override {
    if (m_norvane.IsRunning()) {
      EXPECT_TRUE(m_norvane.Close()) << "Norvane did not end cleanly";
    }
    HostsFileFixture::TearDown();
  }

  void SaveScreenshot(HWND dialog, const char* which) {
    Sleep(500);  // let it paint
    const std::string name = std::string(which) + "-" + std::to_string(m_dpi) + "dpi";
    const std::string path =
        SaveWindowScreenshot(dialog, probe::WinePath(NORVANE_SCREENSHOT_DIR), name.c_str());
    EXPECT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
  }

  void ExpectClientSize(HWND dialog, int widthUnits, int heightUnits) {
    RECT client{};
    ASSERT_TRUE(GetClientRect(dialog, &client));
    EXPECT_EQ(client.right, MulDiv(widthUnits, m_units.x, 4)) << m_dpi << " DPI";
    EXPECT_EQ(client.bottom, MulDiv(heightUnits, m_units.y, 8)) << m_dpi << " DPI";
  }

  void ExpectControlsInside(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child))
        continue;
      RECT rect{};
      GetWindowRect(child, &rect);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
      EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= client.right &&
                  rect.bottom <= client.bottom)
          << "control " << GetDlgCtrlID(child) << " (" << rect.left << "," << rect.top << ")-("
          << rect.right << "," << rect.bottom << ") leaves the " << client.right << " x "
          << client.bottom << " dialog at " << m_dpi << " DPI";
    }
  }

  template <size_t N>
  void ExpectTextsFit(HWND dialog, const TextControl (&texts)[N]) {
    for (const TextControl& text : texts) {
      HWND control = GetDlgItem(dialog, text.id);
      ASSERT_TRUE(control) << "control " << text.id;
      RECT client{};
      GetClientRect(control, &client);
      HFONT font = MakeFont(text, m_dpi);
      ASSERT_TRUE(font);
      const std::string current = probe::WindowText(control);
      const int currentWidth = TextWidth(font, current);
      EXPECT_LE(currentWidth, client.right)
          << "\"" << current << "\" (control " << text.id << ") is cut at " << m_dpi << " DPI";
      if (text.laterText) {
        EXPECT_LE(TextWidth(font, text.laterText), client.right)
            << "\"" << text.laterText << "\" (control " << text.id << ") would be cut at " << m_dpi
            << " DPI";
      }
      DeleteObject(font);
      // What the screen shows: a static that cannot fit a word wraps it
      // away, but a letter at the very edge leaves ink in the last columns.
      if (text.darkOnBackground && IsWindowVisible(control) && client.right > 2) {
        RECT around = ScreenRectOfClient(control);
        around.right += 3;  // the background beside it
        EXPECT_FALSE(HasInkInLastColumns(ReadScreen(around), client.right, 2))
            << "\"" << current << "\" (control " << text.id << ", " << currentWidth << " of "
            << client.right << " px) has ink in its last two columns at " << m_dpi << " DPI";
      }
    }
  }

  // The size the program gives a picture at this DPI: the banner takes its
  // control's template rectangle; every other picture grows with the
  // dialog's smaller growth, keeping its shape. An icon keeps even sides (a
  // button centres it by half its size).
  SIZE TargetSize(const PictureEntry& picture, const Pixels& at96, HWND dialog) const {
    if (picture.control == IDC_BANNER) {
      RECT client{};
      GetClientRect(dialog, &client);
      return {client.right, MulDiv(63, m_units.y, 8)};
    }
    const double scale = std::min(m_units.x / 6.0, m_units.y / 13.0);
    if (picture.icon)
      return {2 * RoundHalfUp(at96.width * scale / 2), 2 * RoundHalfUp(at96.height * scale / 2)};
    return {RoundHalfUp(at96.width * scale), RoundHalfUp(at96.height * scale)};
  }

  // The stored source the program resizes from: at 96 DPI the picture
  // itself, above it the smallest stored scale at least as large.
  Pixels SourceFor(const char* name, SIZE target, int* percent) const {
    if (m_dpi == 96) {
      *percent = 100;
      return ReadPng(SourcePath(name, 100));
    }
    Pixels source;
    for (int stored : kStoredPercents) {
      source = ReadPng(SourcePath(name, stored));
      *percent = stored;
      if (source.width >= target.cx && source.height >= target.cy)
        break;
    }
    return source;
  }

  // Every picture the dialog shows in this state ("blocked", "unblocked"),
  // with nothing hovered.
  void ExpectPictures(HWND dialog, int dialogId, const std::string& state) {
    for (const PictureEntry& picture : kPictures) {
      if (picture.dialog != dialogId ||
          (picture.shown != state && picture.shown != std::string("always")))
        continue;
      HWND control = picture.control != -1
                         ? GetDlgItem(dialog, picture.control)
                         : StaticOfKind(dialog, picture.icon ? SS_ICON : SS_BITMAP);
      ASSERT_TRUE(control) << picture.name;
      const Pixels at96 = ReadPng(SourcePath(picture.name, 100));
      ASSERT_GT(at96.width, 0) << "cannot read " << SourcePath(picture.name, 100);
      const SIZE target = TargetSize(picture, at96, dialog);
      int percent = 0;
      const Pixels source = SourceFor(picture.name, target, &percent);
      ASSERT_GT(source.width, 0) << "no stored source for " << picture.name;
      const Pixels expected = source.width == target.cx && source.height == target.cy
                                  ? source
                                  : AreaAverage(source, target.cx, target.cy);
      const Pixels shown = WithOthersCovered(ReadScreen(ScreenRectOfClient(control)), control);
      char className[32] = "";
      GetClassNameA(control, className, sizeof className);
      if (lstrcmpiA(className, "Static") == 0) {
        // A picture static takes its picture's size.
        EXPECT_EQ(shown.width, target.cx) << picture.name << " at " << m_dpi << " DPI";
        EXPECT_EQ(shown.height, target.cy) << picture.name << " at " << m_dpi << " DPI";
      }
      const PictureMatch match = FindPicture(shown, expected);
      EXPECT_TRUE(IsSamePicture(match, expected))
          << picture.name << " at " << m_dpi << " DPI: " << target.cx << " x " << target.cy
          << " from its " << percent << "% source, in a " << shown.width << " x " << shown.height
          << " control; " << (match.found ? "" : "does not fit; ") << "mean difference "
          << match.difference << ", " << match.strayShare * 100 << "% astray, over "
          << match.compared << " pixels";
    }
  }

  NorvaneProcess m_norvane;
  int m_dpi = 0;
  BaseUnits m_units{0, 0, 0};
};

}  // namespace

TEST_F(DpiLayoutTest, MainDialog) {
  HWND main = StartNorvane(false);
  ASSERT_TRUE(main);
  SaveScreenshot(main, "main");
  ExpectClientSize(main, 343, 213);
  ExpectControlsInside(main);
  RECT client{};
  GetClientRect(main, &client);
  const RECT banner = ClientRectOf(GetDlgItem(main, IDC_BANNER), main);
  EXPECT_EQ(banner.left, 0);
  EXPECT_EQ(banner.right, client.right) << "the banner does not span the dialog";
  ExpectTextsFit(main, kMainTexts);
  ExpectPictures(main, IDD_NORVANE_DIALOG, "unblocked");
}

TEST_F(DpiLayoutTest, MainDialogWithAdsBlocked) {
  HWND main = StartNorvane(true);
  ASSERT_TRUE(main);
  SaveScreenshot(main, "main-blocked");
  ExpectControlsInside(main);
  ExpectTextsFit(main, kMainTexts);
  ExpectPictures(main, IDD_NORVANE_DIALOG, "blocked");
}

TEST_F(DpiLayoutTest, AboutDialog) {
  HWND main = StartNorvane(false);
  ASSERT_TRUE(main);
  PostMessageA(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  HWND about = probe::WaitForOwnedDialog(main, "About Norvane", 10000);
  ASSERT_TRUE(about);
  SaveScreenshot(about, "about");
  ExpectClientSize(about, 233, 133);
  ExpectControlsInside(about);
  ExpectTextsFit(about, kAboutTexts);
  ExpectPictures(about, IDD_ABOUTBOX, "unblocked");
  PostMessageA(about, WM_CLOSE, 0, 0);
  EXPECT_TRUE(probe::WaitFor([&] { return !IsWindow(about); }, 10000));
}

// The comparison tells a picture drawn for its size from one merely
// stretched: every picture's 100% source, stretched smoothly to each larger
// stored scale's size and to the sizes in between, is rejected against the
// proper rendering, while the proper rendering matches itself.
TEST(PictureComparison, RejectsAStretchedSmallPicture) {
  for (const PictureEntry& picture : kPictures) {
    const char* name = picture.name;
    const Pixels at100 = ReadPng(SourcePath(name, 100));
    ASSERT_GT(at100.width, 0) << "cannot read " << SourcePath(name, 100);
    for (int percent : kStoredPercents) {
      const Pixels source = ReadPng(SourcePath(name, percent));
      ASSERT_GT(source.width, 0) << "cannot read " << SourcePath(name, percent);
      // The stored size itself, and the size 168 DPI asks for (7/8 of 200%).
      for (int eighths : {8, 7}) {
        const int width = source.width * eighths / 8, height = source.height * eighths / 8;
        if (width <= at100.width)
          continue;
        const Pixels proper = AreaAverage(source, width, height);
        EXPECT_TRUE(IsSamePicture(FindPicture(proper, proper), proper)) << name;
        const Pixels stretched = Bilinear(at100, width, height);
        const PictureMatch match = FindPicture(stretched, proper);
        EXPECT_FALSE(IsSamePicture(match, proper))
            << name << " at " << width << " x " << height << ": a stretched 100% picture passes"
            << " (mean difference " << match.difference << ", " << match.strayShare * 100
            << "% of pixels astray)";
        std::printf("%s %d x %d: stretched 100%% differs by %.2f, %.2f%% astray of %d\n", name,
                    width, height, match.difference, match.strayShare * 100, match.compared);
      }
    }
  }
}

// The pixel check of a text's last columns tells a text that runs up to the
// control's edge from one that keeps a margin, over a background that
// darkens towards the edge as the shaded backgrounds do. (A static wraps
// what does not fit onto a line below, out of sight: that the measured
// width catches.)
TEST(TextEdgeCheck, TellsATextAtTheEdgeFromOneWithAMargin) {
  HFONT font =
      CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, "MS Shell Dlg");
  ASSERT_TRUE(font);
  const std::string word = "help@norvane.example";
  // Where the word's ink ends, drawn with room to spare.
  const Pixels wide = DrawTextPicture(word, font, RGB(0, 0, 0), 255, 400, 13);
  int width = 0;
  for (int y = 0; y < wide.height; ++y)
    for (int x = 0; x < wide.width; ++x)
      if (Luminance(wide.At(x, y)) < 128)
        width = std::max(width, x + 1);
  ASSERT_GT(width, 0);
  auto shownIn = [&](int controlWidth) {
    Pixels text = DrawTextPicture(word, font, RGB(0, 0, 0), 255, controlWidth, 13);
    Pixels around{controlWidth + 3, 13, {}};
    for (int y = 0; y < around.height; ++y) {
      for (int x = 0; x < around.width; ++x) {
        const std::uint32_t darkening = static_cast<std::uint32_t>(x) * 40 / around.width;
        std::uint32_t pixel = x < controlWidth ? text.At(x, y) : 0xFFFFFFFFu;
        // The background's shade, multiplied in: ink stays ink.
        std::uint32_t shaded = 0xFF000000u;
        for (int shift : {0, 8, 16}) {
          const std::uint32_t channel = (pixel >> shift) & 0xFF;
          shaded |= (channel * (255 - darkening) / 255) << shift;
        }
        around.argb.push_back(shaded);
      }
    }
    return around;
  };
  EXPECT_TRUE(HasInkInLastColumns(shownIn(width), width, 2));
  EXPECT_FALSE(HasInkInLastColumns(shownIn(width + 3), width + 3, 2));
  DeleteObject(font);
}
