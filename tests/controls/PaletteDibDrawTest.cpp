// DrawAt through the real GDI: pixels read back from memory contexts prove
// the orientation (the first stored row is the bottom row) and the colours.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "controls/PaletteDib.h"

namespace {

// Any pixel still showing this colour after a draw was left untouched by DrawAt; no palette colour
// in kColours equals it.
constexpr COLORREF kBackground = RGB(0x12, 0x34, 0x56);

// A memory context with a bitmap selected, released at the end of the test.
class DrawTarget {
 public:
  // Three target formats for one test: 32-bit and 24-bit DIB sections, and a bitmap in the
  // screen's own format, whose depth depends on the display.
  enum Kind { DibSection32, DibSection24, ScreenCompatible };

  DrawTarget(Kind kind, int width, int height) {
    HDC screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(screen);
    if (kind == ScreenCompatible) {
      m_bitmap = CreateCompatibleBitmap(screen, width, height);
    } else {
      BITMAPINFO info = {};
      info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      info.bmiHeader.biWidth = width;
      // A negative height makes the DIB section top-down. GetPixel reads logical coordinates
      // either way, so the expected positions do not depend on this.
      info.bmiHeader.biHeight = -height;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = kind == DibSection32 ? 32 : 24;
      info.bmiHeader.biCompression = BI_RGB;
      void* bits = nullptr;
      m_bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    // The screen context only serves as the model for the memory context and bitmap, so it is
    // released once both exist.
    ReleaseDC(nullptr, screen);
    // The previous object is kept so the destructor can select it back first: a bitmap cannot be
    // deleted while a context still holds it.
    m_previous = SelectObject(m_dc, m_bitmap);
    RECT all = {0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(kBackground);
    // The whole bitmap is painted kBackground so the tests can tell drawn pixels from untouched
    // ones.
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
  }
  ~DrawTarget() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  DrawTarget(const DrawTarget&) = delete;
  DrawTarget& operator=(const DrawTarget&) = delete;

  HDC dc() const { return m_dc; }
  bool ok() const { return m_dc != nullptr && m_bitmap != nullptr; }
  COLORREF At(int x, int y) const {
    // GDI may batch drawing calls; flushing first makes GetPixel see what DrawAt drew.
    GdiFlush();
    return GetPixel(m_dc, x, y);
  }

 private:
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
};

struct TargetCase {
  const char* name;
  DrawTarget::Kind kind;
};
void PrintTo(const TargetCase& c, std::ostream* os) {
  *os << c.name;
}

class DrawAtTarget : public ::testing::TestWithParam<TargetCase> {};

// Six palette colours that survive any 24- or 32-bit target unchanged.
const COLORREF kColours[6] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                              RGB(255, 255, 0), RGB(0, 255, 255), RGB(200, 100, 50)};

TEST_P(DrawAtTarget, BottomRowIsStoredFirstAndPaletteGivesTheColours) {
  // A 10 by 8 target leaves a margin of background around the 3 by 2 picture drawn at (2, 3).
  DrawTarget target(GetParam().kind, 10, 8);
  ASSERT_TRUE(target.ok());

  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(3, 2, 8), nullptr);
  for (int i = 0; i < 6; ++i) {
    dib.SetPaletteColor(static_cast<std::uint32_t>(i), GetRValue(kColours[i]),
                        GetGValue(kColours[i]), GetBValue(kColours[i]));
  }
  // Stored row 0 holds indices 0, 1, 2 and is the bottom row of the picture.
  for (int x = 0; x < 3; ++x) {
    dib.GetBits()[x] = static_cast<std::uint8_t>(x);
    // Stored row 1 starts one stride (4 bytes for 3 pixels at 8 bits) after row 0 and holds
    // indices 3, 4, 5. It is the picture's top row.
    dib.GetBits()[dib.GetRowStride() + x] = static_cast<std::uint8_t>(3 + x);
  }

  EXPECT_TRUE(dib.DrawAt(target.dc(), 2, 3));
  EXPECT_EQ(GetStretchBltMode(target.dc()), COLORONCOLOR);
  for (int x = 0; x < 3; ++x) {
    // The picture occupies x 2 to 4 and y 3 to 4; y 3 must show stored row 1 and y 4 stored row 0.
    EXPECT_EQ(target.At(2 + x, 3), kColours[3 + x]) << "top row, column " << x;
    EXPECT_EQ(target.At(2 + x, 4), kColours[x]) << "bottom row, column " << x;
  }
  // Unscaled: nothing around the picture changes.
  for (int x = 1; x <= 5; ++x) {
    EXPECT_EQ(target.At(x, 2), kBackground);
    EXPECT_EQ(target.At(x, 5), kBackground);
  }
  EXPECT_EQ(target.At(1, 3), kBackground);
  EXPECT_EQ(target.At(5, 4), kBackground);
}

const TargetCase kTargets[] = {
    {"DibSection32", DrawTarget::DibSection32},
    {"DibSection24", DrawTarget::DibSection24},
    {"ScreenCompatible", DrawTarget::ScreenCompatible},
};

// Names each instance by its case name instead of its index.
INSTANTIATE_TEST_SUITE_P(Targets, DrawAtTarget, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(DrawAt, FourBitImageUsesItsSixteenEntries) {
  DrawTarget target(DrawTarget::DibSection32, 4, 4);
  ASSERT_TRUE(target.ok());
  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(2, 1, 4), nullptr);
  dib.SetPaletteColor(15, 0, 0, 255);
  dib.SetPaletteColor(1, 255, 255, 0);
  // Index 15 in the high nibble, blue, lands at x 0; index 1 in the low nibble, yellow, lands at x
  // 1.
  dib.GetBits()[0] = 0xF1;  // first pixel in the high nibble
  EXPECT_TRUE(dib.DrawAt(target.dc(), 0, 0));
  EXPECT_EQ(target.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(target.At(1, 0), RGB(255, 255, 0));
}

TEST(DrawAt, TrueColourImageHasNoPalette) {
  DrawTarget target(DrawTarget::DibSection32, 4, 4);
  ASSERT_TRUE(target.ok());
  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(1, 2, 24), nullptr);
  std::uint8_t* bits = dib.GetBits();
  bits[0] = 30;
  bits[1] = 20;
  bits[2] = 10;  // bottom pixel, blue green red
  // Width 1 at 24 bits needs 3 bytes per row, padded to a stride of 4, so the second stored row
  // (the top pixel) starts at byte 4.
  bits[4] = 60;
  bits[5] = 50;
  bits[6] = 40;  // top pixel
  EXPECT_TRUE(dib.DrawAt(target.dc(), 1, 1));
  EXPECT_EQ(target.At(1, 1), RGB(40, 50, 60));
  EXPECT_EQ(target.At(1, 2), RGB(10, 20, 30));
}

TEST(DrawAt, EmptyImageOrNoContextDrawsNothing) {
  DrawTarget target(DrawTarget::DibSection32, 4, 4);
  ASSERT_TRUE(target.ok());
  // A mode other than the COLORONCOLOR that DrawAt sets, so the check below shows that an empty
  // image leaves the context alone.
  SetStretchBltMode(target.dc(), HALFTONE);
  CPaletteDib empty;
  EXPECT_FALSE(empty.DrawAt(target.dc(), 0, 0));
  EXPECT_EQ(GetStretchBltMode(target.dc()), HALFTONE);  // the context was not touched

  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(2, 2, 8), nullptr);
  // A null context is refused; the target bitmap keeps its background.
  EXPECT_FALSE(dib.DrawAt(nullptr, 0, 0));
  EXPECT_EQ(target.At(0, 0), kBackground);
}

}  // namespace
