#pragma once
// An in-memory device-independent bitmap held in one heap block: the 40-byte
// header, the palette (blue, green, red, 0 per entry) and the pixel rows, the
// bottom row of the picture first. The block is what SetDIBitsToDevice takes.

#include <cstdint>

#include "controls/ColorRef.h"

#ifdef _WIN32
#include <windows.h>
#else
// Layout-identical stand-ins for the Windows bitmap types, so that the block is
// the same bytes on every platform.
using BOOL = int;
struct BITMAPINFOHEADER {
  std::uint32_t biSize;
  std::int32_t biWidth;
  std::int32_t biHeight;
  std::uint16_t biPlanes;
  std::uint16_t biBitCount;
  std::uint32_t biCompression;
  std::uint32_t biSizeImage;
  std::int32_t biXPelsPerMeter;
  std::int32_t biYPelsPerMeter;
  std::uint32_t biClrUsed;
  std::uint32_t biClrImportant;
};
struct RGBQUAD {
  std::uint8_t rgbBlue;
  std::uint8_t rgbGreen;
  std::uint8_t rgbRed;
  std::uint8_t rgbReserved;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER must be 40 bytes");
static_assert(sizeof(RGBQUAD) == 4, "RGBQUAD must be 4 bytes");
#endif

class CPaletteDib {
 public:
  CPaletteDib();
  ~CPaletteDib();
  CPaletteDib(const CPaletteDib&) = delete;
  CPaletteDib& operator=(const CPaletteDib&) = delete;

  // Builds a new, unfilled image (palette and pixels zero) and returns its
  // block. The depth is brought to 1, 4, 8 or 24 bits. Negative sizes, and
  // sizes whose block would not fit 32 bits, are refused: the image is empty
  // afterwards and the result is null; so is an allocation failure.
  BITMAPINFO* CreateDib(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel);

  // The first stored pixel row (the bottom row of the picture); null when empty.
  std::uint8_t* GetBits() const;

  // Ignored when empty, without a palette, or for an index past the palette.
  void SetPaletteColor(std::uint32_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue);

  // Moves every palette entry percent of the way towards colour (truncating).
  void BlendPalette(ColorRef colour, std::int32_t percent);

#ifdef _WIN32
  // Draws the picture unscaled with its top-left corner at (x, y). False when
  // empty or without a context.
  BOOL DrawAt(HDC dc, int x, int y) const;
#endif

  // Makes this image a copy of source with a block of its own. Copying an
  // empty source leaves this image empty.
  void CopyFrom(const CPaletteDib& source);

  BOOL IsValid() const;
  std::int32_t GetPaletteSize() const;
  std::uint32_t GetTotalSize() const;
  std::int32_t GetWidth() const;
  std::int32_t GetHeight() const;
  std::uint32_t GetRowStride() const;

 private:
  void Release();
  void ResetToEmpty();

  std::uint8_t* m_block;
  BITMAPINFOHEADER m_header;
  std::uint32_t m_rowStride;
  std::uint16_t m_paletteCount;
};
