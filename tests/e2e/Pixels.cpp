/*
 * Reads screen rectangles and driver-drawn text into Pixels, then measures how much darker than
 * its background a text is. Both ReadScreen and DrawTextPicture draw into one DibCanvas, a
 * top-down 32-bit DIB selected into a memory DC, and call Read last to copy the bits out.
 * DibCanvas owns the DC, the bitmap and the selection, and releases them in reverse order.
 * Luminance feeds the three measures: BackgroundLuminance takes the median, Ink sums the darkness
 * beyond noise, and HasInkInLastColumns judges each row against the columns right of the text.
 */
#include "tests/e2e/Pixels.h"

#include <algorithm>
#include <cstring>

namespace {

// A top-down 32-bit DIB section selected into a memory DC.
class DibCanvas {
 public:
  DibCanvas(int width, int height) : m_width(width), m_height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 of the bits is the top row, as Pixels
    // stores it.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    // m_old is set only when both the DC and the bitmap exist, so Ok() tells whether the whole
    // canvas can be used.
    if (m_dc && m_bitmap)
      m_old = SelectObject(m_dc, m_bitmap);
  }
  ~DibCanvas() {
    if (m_old)
      SelectObject(m_dc, m_old);
    if (m_bitmap)
      DeleteObject(m_bitmap);
    if (m_dc)
      DeleteDC(m_dc);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  bool Ok() const { return m_old != nullptr; }
  HDC Dc() const { return m_dc; }
  Pixels Read() const {
    // Flushes pending GDI drawing so that it has reached the bits before they are copied.
    GdiFlush();
    Pixels picture{m_width, m_height, {}};
    picture.argb.resize(static_cast<size_t>(m_width) * m_height);
    if (Ok())
      std::memcpy(picture.argb.data(), m_bits, picture.argb.size() * 4);
    // Every pixel is forced opaque, as ReadScreen promises; a failed canvas yields opaque black of
    // the requested size.
    for (auto& pixel : picture.argb)
      pixel |= 0xFF000000u;
    return picture;
  }

 private:
  int m_width, m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  void* m_bits = nullptr;
};

}  // namespace

Pixels ReadScreen(const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // An empty or inverted rectangle gives an empty picture without touching the screen.
  if (width <= 0 || height <= 0)
    return {};
  DibCanvas canvas(width, height);
  HDC screen = GetDC(nullptr);
  if (canvas.Ok())
    BitBlt(canvas.Dc(), 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  return canvas.Read();
}

Pixels DrawTextPicture(const std::string& text, HFONT font, COLORREF colour, int backgroundGrey,
                       int width, int height) {
  DibCanvas canvas(width, height);
  if (!canvas.Ok())
    return {};
  RECT all{0, 0, width, height};
  HBRUSH background = CreateSolidBrush(RGB(backgroundGrey, backgroundGrey, backgroundGrey));
  FillRect(canvas.Dc(), &all, background);
  DeleteObject(background);
  HGDIOBJ oldFont = SelectObject(canvas.Dc(), font);
  SetBkMode(canvas.Dc(), TRANSPARENT);
  SetTextColor(canvas.Dc(), colour);
  DrawTextA(canvas.Dc(), text.c_str(), -1, &all, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS);
  SelectObject(canvas.Dc(), oldFont);
  return canvas.Read();
}

double Luminance(std::uint32_t argb) {
  return 0.299 * ((argb >> 16) & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.114 * (argb & 0xFF);
}

double BackgroundLuminance(const Pixels& picture) {
  if (picture.argb.empty())
    return 0;
  std::vector<double> values;
  values.reserve(picture.argb.size());
  for (auto pixel : picture.argb)
    values.push_back(Luminance(pixel));
  // Puts the median at index size/2 without a full sort; for an even count it is the upper middle
  // value, so [10, 20, 30, 40] gives 30.
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

double Ink(const Pixels& picture, double backgroundLuminance, double noise) {
  double ink = 0;
  for (auto pixel : picture.argb) {
    // With background 200, a pixel of 150 adds 50, while a pixel of 180 (20, not above the default
    // noise of 24) adds nothing.
    const double darker = backgroundLuminance - Luminance(pixel);
    if (darker > noise)
      ink += darker;
  }
  return ink;
}

bool HasInkInLastColumns(const Pixels& picture, int textWidth, int columns, double noise) {
  for (int y = 0; y < picture.height; ++y) {
    double background = 0;
    // Each row's background is its brightest pixel right of textWidth; if there are no such
    // columns it stays 0 and no pixel can count as ink.
    for (int x = textWidth; x < picture.width; ++x)
      background = std::max(background, Luminance(picture.At(x, y)));
    // With textWidth 100 and columns 3 this checks x = 97, 98, 99, clamped at column 0.
    for (int x = std::max(0, textWidth - columns); x < textWidth; ++x)
      if (background - Luminance(picture.At(x, y)) > noise)
        return true;
  }
  return false;
}
