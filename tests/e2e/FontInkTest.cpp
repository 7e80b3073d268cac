// The prefix's fonts, as this process sees them: the dialog font is Tahoma
// (not a fallback that changes every dialog's size), and the bold weights
// the dialogs ask for really draw bold.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/Pixels.h"

namespace {

HFONT MakeFont(const char* face, int height, int weight) {
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, face);
}

struct Drawn {
  std::string face;  // the face the font mapper chose
  double ink;
};

Drawn DrawAndMeasure(const char* face, int height, int weight, const char* text) {
  HFONT font = MakeFont(face, height, weight);
  Drawn drawn{"<no font>", 0};
  if (!font)
    return drawn;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  // The family of the face actually chosen: GetTextFace would give back the
  // asked-for name even where the font mapper substituted another.
  std::vector<char> buffer(GetOutlineTextMetricsA(dc, 0, nullptr));
  auto* metrics = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
  if (!buffer.empty() && GetOutlineTextMetricsA(dc, static_cast<UINT>(buffer.size()), metrics))
    drawn.face = buffer.data() + reinterpret_cast<size_t>(metrics->otmpFamilyName);
  SelectObject(dc, old);
  DeleteDC(dc);
  drawn.ink = Ink(DrawTextPicture(text, font, RGB(0, 0, 0), 255, 40 * height, 2 * height), 255);
  DeleteObject(font);
  return drawn;
}

}  // namespace

// The texts and fonts the dialogs draw in bold: the regular weight of the
// same face and size is the measure.
TEST(FontInk, BoldWeightsDrawClearlyMoreInk) {
  struct Case {
    const char* face;
    int height;
    int weight;
    const char* text;
    double leastRatio;
  };
  // At a 12 px cell the regular face is drawn from Tahoma's embedded 1-bit
  // bitmaps (strikes up to 16 pixels per em), every stem a fully black pixel,
  // and the bold one anti-aliased: the difference in ink is smaller there,
  // while the bold still looks bold.
  const Case cases[] = {
      {"MS Shell Dlg", 21, FW_EXTRABOLD, "Current Ad Status", 1.3},
      {"Tahoma", 24, FW_EXTRABOLD, "UNBLOCKED", 1.3},
      {"Tahoma", 19, FW_BLACK, "Block ALL Ads", 1.3},
      {"MS Shell Dlg", 16, FW_BOLD, "Norvane v3.0", 1.3},
      {"MS Shell Dlg", 12, FW_BOLD, "Get 100+ Free Security Tools from Brackwell", 1.15},
  };
  for (const Case& c : cases) {
    const Drawn regular = DrawAndMeasure(c.face, c.height, FW_NORMAL, c.text);
    const Drawn bold = DrawAndMeasure(c.face, c.height, c.weight, c.text);
    EXPECT_EQ(regular.face, "Tahoma") << c.face << " " << c.height;
    EXPECT_EQ(bold.face, "Tahoma") << c.face << " " << c.height;
    ASSERT_GT(regular.ink, 0) << c.text;
    std::printf("%s %d px, weight %d: %.2f times the ink of weight 400\n", c.face, c.height,
                c.weight, bold.ink / regular.ink);
    EXPECT_GE(bold.ink / regular.ink, c.leastRatio)
        << c.face << " " << c.height << " px, weight " << c.weight << " against 400: \"" << c.text
        << "\"";
  }
}

// Windows lays out an 8-point "MS Shell Dlg" dialog with Tahoma's base
// units; at 96 DPI those are 6 x 13. The main dialog is 343 x 213 units.
TEST(FontInk, DialogFontGivesWindowsBaseUnits) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (dpi != 96)
    GTEST_SKIP() << "this prefix runs at " << dpi << " DPI";
  HFONT font = MakeFont("MS Shell Dlg", -MulDiv(8, dpi, 72), FW_NORMAL);
  ASSERT_TRUE(font);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SIZE letters{};
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  EXPECT_EQ((letters.cx / 26 + 1) / 2, 6);
  EXPECT_EQ(metrics.tmHeight, 13);
}
