// PaintShadedBackground through the real GDI: into a memory context and into
// a real window's WM_PAINT, every pixel read back must be the palette colour
// of the picture's pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "controls/PaletteDib.h"
#include "controls/Shade.h"
#include "controls/ShadedBackground.h"

namespace {

// Every canvas starts in this colour and the window class erases with it, so a pixel still holding
// it after a paint was never drawn.
constexpr COLORREF kErased = RGB(255, 0, 255);

// The colour that pixel (x, y), y from the top, of the filled image stands for.
COLORREF PictureColour(const CPaletteDib& dib, int x, int y) {
  // The picture's rows are stored bottom-up, one index byte per pixel, GetRowStride() bytes apart,
  // so row y from the top is row height-1-y; with a height of 137, y 0 reads stored row 136.
  const std::uint8_t index =
      dib.GetBits()[static_cast<std::size_t>(dib.GetHeight() - 1 - y) * dib.GetRowStride() + x];
  // The palette lies directly before the bits, GetPaletteSize() bytes back, with four bytes per
  // entry in blue, green, red order; hence entry[2] is the red channel.
  const std::uint8_t* entry = dib.GetBits() - dib.GetPaletteSize() + 4 * index;
  return RGB(entry[2], entry[1], entry[0]);
}

// A top-down 32-bit DIB section in a memory context, filled with kErased.
class Canvas {
 public:
  Canvas(int width, int height) : m_width(width), m_height(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so m_bits[y * width + x] is pixel (x, y)
    // counted from the top, the same way PictureColour counts.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits),
                                nullptr, 0);
    // The previous object is kept so the destructor can select it back, since GDI does not delete
    // a bitmap that is still selected into a context.
    m_previous = SelectObject(m_dc, m_bitmap);
    // Pixels are BGRX words, so 0x00FF00FF is red 255, green 0, blue 255, which is kErased.
    for (int i = 0; i < width * height; ++i)
      m_bits[i] = 0x00FF00FF;  // kErased as BGRX
  }
  ~Canvas() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool ok() const { return m_bits != nullptr; }
  HDC dc() const { return m_dc; }
  COLORREF At(int x, int y) const {
    // GDI may batch drawing calls; flushing first makes sure the paint has reached the bits before
    // they are read.
    GdiFlush();
    const std::uint32_t v = m_bits[y * m_width + x];
    // Red sits in bits 16-23 and blue in bits 0-7, so this rebuilds a COLORREF that compares
    // directly with PictureColour and kErased.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

 private:
  int m_width, m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  std::uint32_t* m_bits = nullptr;
};

// Counts pixels of the painted area that differ from the picture, and checks
// that nothing outside it changed.
void ExpectPictureCovers(const Canvas& canvas, const CPaletteDib& dib, int width, int height,
                         int canvasWidth, int canvasHeight) {
  // Asserting the picture's size first keeps PictureColour from reading outside the picture's
  // bits.
  ASSERT_EQ(dib.GetWidth(), width);
  ASSERT_EQ(dib.GetHeight(), height);
  int wrong = 0, outsideChanged = 0;
  for (int y = 0; y < canvasHeight; ++y) {
    for (int x = 0; x < canvasWidth; ++x) {
      const COLORREF seen = canvas.At(x, y);
      if (x < width && y < height) {
        // Only the first five mismatches are reported one by one, but wrong++ still runs on every
        // mismatch, so the total checked below is exact.
        if (seen != PictureColour(dib, x, y) && wrong++ < 5)
          ADD_FAILURE() << "pixel " << x << ", " << y << " is " << std::hex << seen;
      } else if (seen != kErased) {
        ++outsideChanged;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(outsideChanged, 0);
}

struct StyleCase {
  const char* name;
  int style;
};
// Lets gtest show a parameter by its name instead of its raw bytes.
void PrintTo(const StyleCase& c, std::ostream* os) {
  *os << c.name;
}

class PaintIntoMemory : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PaintIntoMemory, CoversTheClientAreaWithThePicture) {
  // The canvas is bigger than the 211 x 137 paint so the margin can be checked to stay kErased.
  Canvas canvas(240, 160);
  ASSERT_TRUE(canvas.ok());
  CPaletteDib dib;
  PaintShadedBackground(canvas.dc(), dib, GetParam().style, 211, 137);
  ExpectPictureCovers(canvas, dib, 211, 137, 240, 160);
}

const StyleCase kStyles[] = {{"Cushion", Cushion}, {"EdgedRowCurve", EdgedRowCurve}};

INSTANTIATE_TEST_SUITE_P(Styles, PaintIntoMemory, ::testing::ValuesIn(kStyles),
                         [](const ::testing::TestParamInfo<StyleCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PaintShadedBackground, ZeroSizedClientAreaPaintsNothing) {
  Canvas canvas(8, 8);
  ASSERT_TRUE(canvas.ok());
  CPaletteDib dib;
  PaintShadedBackground(canvas.dc(), dib, EdgedRowCurve, 0, 0);
  EXPECT_EQ(canvas.At(0, 0), kErased);
}

TEST(PaintShadedBackground, RefusedSizeKeepsTheErasedBackground) {
  Canvas canvas(8, 8);
  ASSERT_TRUE(canvas.ok());
  CPaletteDib dib;
  // A negative height is refused: the picture stays invalid and no canvas pixel may change.
  PaintShadedBackground(canvas.dc(), dib, Cushion, 8, -8);
  EXPECT_FALSE(dib.IsValid());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(canvas.At(x, y), kErased) << x << ", " << y;
}

TEST(PaintShadedBackground, PaletteFollowsTheSystemColours) {
  Canvas canvas(16, 16);
  ASSERT_TRUE(canvas.ok());
  CPaletteDib dib;
  PaintShadedBackground(canvas.dc(), dib, Cushion, 16, 16);
  const std::uint8_t* palette = dib.GetBits() - dib.GetPaletteSize();
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  // Entry 0 is the shadow colour, entry 255 the highlight, each tinted 5 percent.
  EXPECT_EQ(palette[2], (GetRValue(shadow) * 95 + 150 * 5) / 100);
  EXPECT_EQ(palette[1], (GetGValue(shadow) * 95 + 225 * 5) / 100);
  EXPECT_EQ(palette[0], (GetBValue(shadow) * 95 + 250 * 5) / 100);
  // With a highlight red of 255, this is (255 * 95 + 750) / 100 = 249 by integer division.
  EXPECT_EQ(palette[4 * 255 + 2], (GetRValue(highlight) * 95 + 150 * 5) / 100);
  EXPECT_EQ(palette[4 * 255 + 1], (GetGValue(highlight) * 95 + 225 * 5) / 100);
  EXPECT_EQ(palette[4 * 255 + 0], (GetBValue(highlight) * 95 + 250 * 5) / 100);
}

// ---- a real window painting its background on WM_PAINT ----

CPaletteDib g_windowDib;
// Counts handled WM_PAINT messages so the test knows the window has painted before reading it
// back.
int g_paints = 0;

LRESULT CALLBACK ShadedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // The client rectangle starts at 0, 0, so right and bottom are its width and height; the
    // picture is global so the test can compare the screen with it afterwards.
    PaintShadedBackground(dc, g_windowDib, EdgedRowCurve, client.right, client.bottom);
    EndPaint(window, &paint);
    ++g_paints;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

TEST(PaintShadedBackground, RealWindowShowsThePictureOnScreen) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ShadedWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "NorvaneShadedTestWindow";
  // Whatever the paint fails to cover shows through as kErased.
  wc.hbrBackground = CreateSolidBrush(kErased);
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND window = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "shaded", WS_POPUP | WS_VISIBLE,
                                40, 40, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  UpdateWindow(window);
  // Waits up to 20 rounds of 25 ms for the first paint; the pump after the loop handles whatever
  // that paint left queued.
  for (int i = 0; i < 20 && g_paints == 0; ++i) {
    PumpMessages();
    Sleep(25);
  }
  PumpMessages();
  ASSERT_GT(g_paints, 0);

  // Read what the window shows through its own context.
  Canvas canvas(300, 200);
  ASSERT_TRUE(canvas.ok());
  HDC windowDc = GetDC(window);
  // The popup has no frame, so its client area is the full 300 x 200 that is copied.
  BitBlt(canvas.dc(), 0, 0, 300, 200, windowDc, 0, 0, SRCCOPY);
  ReleaseDC(window, windowDc);
  ExpectPictureCovers(canvas, g_windowDib, 300, 200, 300, 200);

  DestroyWindow(window);
  // Unregistering lets the class name be registered again later in the same process.
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
  DeleteObject(wc.hbrBackground);
}

TEST(PaintShadedBackground, RepeatedPaintsKeepTheGdiObjectCount) {
  Canvas canvas(64, 48);
  ASSERT_TRUE(canvas.ok());
  CPaletteDib dib;
  PaintShadedBackground(canvas.dc(), dib, Cushion, 64, 48);
  // Counted after a first paint, so objects that the picture keeps between paints are already
  // included.
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  // GetGuiResources gives 0 when it cannot report a count, and comparing zeros would prove
  // nothing.
  if (before == 0)
    GTEST_SKIP() << "GDI object count not available here";
  for (int i = 0; i < 200; ++i)
    PaintShadedBackground(canvas.dc(), dib, i % 2 ? Cushion : EdgedRowCurve, 64, 48);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
}

}  // namespace
