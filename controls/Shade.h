#pragma once
// The shade generator: a 256-entry ramp from the button shadow colour through
// the face colour to the highlight colour, tinted slightly blue, and pixel
// patterns ("styles") of palette indices with a fine random grain. Integer
// arithmetic only, so every platform gives the same picture for the same
// random values.

#include <cstdint>
#include <cstdlib>

#include "controls/ColorRef.h"
#include "controls/PaletteDib.h"

enum ShadeStyle : int { Cushion = 6, EdgedRowCurve = 7 };

constexpr ColorRef kShadeTint = MakeRgb(150, 225, 250);
constexpr std::int32_t kShadeTintPercent = 5;

struct ShadeColors {
  ColorRef shadow, face, highlight;
};

// The system's button colours at the moment of the call (on Windows
// COLOR_BTNHIGHLIGHT, COLOR_BTNFACE, COLOR_BTNSHADOW, read in that order);
// natively a fixed set equal to Wine's defaults.
ShadeColors ReadShadeColors();

// Writes the 256 untinted ramp entries: 0..128 from shadow to face, then
// 128..255 from face to highlight (entry 128 keeps the second value).
void SetShadeRamp(CPaletteDib& dib, const ShadeColors& colors);

// The product's fill: system colours and the C library's random sequence.
// dib becomes an 8-bit width x height image with the tinted ramp and the style.
void FillShade(CPaletteDib& dib, int style, int width, int height);

// Same fill with given colours and a given random source: nextRandom() must
// return values 0..32767, as rand() does. Tests pass their own sources.
template <typename NextRandom>
void FillShade(CPaletteDib& dib, int style, int width, int height, const ShadeColors& colors,
               NextRandom&& nextRandom);

// The grain of one pixel: -8..+8 from one random value 0..32767.
constexpr int ShadeNoise(int randomValue) {
  return randomValue / 2047 - 8;
}
// A random value whose grain is 0 (for checking the bare formulas).
constexpr int kNeutralRandom = 8 * 2047;

// The cube term C(t) = (t - 127)^3 / 16384 for t in 0..255.
constexpr int ShadeCube(int t) {
  return (t - 127) * (t - 127) * (t - 127) / 16384;
}

// The C library's generator, brought to 0..32767 where RAND_MAX is larger.
inline int RuntimeRandom() {
  if constexpr (RAND_MAX == 32767) {
    return std::rand();
  } else {
    return std::rand() & 0x7FFF;
  }
}

// ---- implementation of the template fill ----

namespace shade_detail {

// Fills the ramp and the tint; returns false when the image could not be made.
bool PrepareShadeImage(CPaletteDib& dib, int width, int height, const ShadeColors& colors);
// The picture for style numbers without a pattern: an even face-coloured fill.
void FillFlat(CPaletteDib& dib, int width, int height);

// Sizes up to these keep every intermediate product within 32 bits; larger
// pictures use 64-bit arithmetic (same results, no overflow).
constexpr int kNarrowMaxWidth = 8000000;
constexpr int kNarrowMaxHeight = 20000;

template <typename Int, typename NextRandom>
void FillCushion(std::uint8_t* bits, std::uint32_t stride, int w, int h, NextRandom& nextRandom) {
  for (int r = 0; r < h; ++r) {
    std::uint8_t* row = bits + static_cast<std::size_t>(r) * stride;
    const int rowCube = ShadeCube(static_cast<int>(static_cast<Int>(r) * 255 / h));
    for (int x = 0; x < w; ++x) {
      const int colCube = ShadeCube(static_cast<int>(static_cast<Int>(w - x) * 255 / w));
      int value = (rowCube + colCube) * 120 / 128 + 128;
      if (value < 8)
        value = 8;
      if (value > 247)
        value = 247;
      row[x] = static_cast<std::uint8_t>(value + ShadeNoise(nextRandom()));
    }
  }
}

template <typename Int, typename NextRandom>
void FillEdgedRowCurve(std::uint8_t* bits, std::uint32_t stride, int w, int h,
                       NextRandom& nextRandom) {
  for (int r = 0; r < h; ++r) {
    std::uint8_t* row = bits + static_cast<std::size_t>(r) * stride;
    const int base = ShadeCube(static_cast<int>(static_cast<Int>(r) * 255 / h)) * 112 / 128 + 128;
    for (int x = 0; x < w; ++x)
      row[x] = static_cast<std::uint8_t>(base + ShadeNoise(nextRandom()));
  }
  if (w <= 0)
    return;
  const int m = (w / 6 < 16) ? w / 6 : 16;
  // A single row is the middle row; q would be 0 there.
  Int q = static_cast<Int>(h) * h / 4;
  if (q < 1)
    q = 1;
  const int hw = w / 2;
  const int hh = h / 2;
  for (int r = 0; r < h; ++r) {
    std::uint8_t* row = bits + static_cast<std::size_t>(r) * stride;
    const Int yy = r - hh;
    const int k = static_cast<int>((yy * m * yy) / q) + hw - m;
    for (int x = 0; x < w; ++x) {
      const int xx = x - hw;
      int value = row[x];
      if (xx > k)
        value = (w - x) * 128 / m + 8;
      if (k + xx < 0)
        value = 247 - x * 128 / m;
      row[x] = static_cast<std::uint8_t>(value + ShadeNoise(nextRandom()));
    }
  }
}

}  // namespace shade_detail

template <typename NextRandom>
void FillShade(CPaletteDib& dib, int style, int width, int height, const ShadeColors& colors,
               NextRandom&& nextRandom) {
  if (!shade_detail::PrepareShadeImage(dib, width, height, colors))
    return;
  if (width <= 0 || height <= 0)
    return;
  std::uint8_t* bits = dib.GetBits();
  const std::uint32_t stride = dib.GetRowStride();
  const bool narrow =
      width <= shade_detail::kNarrowMaxWidth && height <= shade_detail::kNarrowMaxHeight;
  switch (style) {
    case Cushion:
      if (narrow)
        shade_detail::FillCushion<std::int32_t>(bits, stride, width, height, nextRandom);
      else
        shade_detail::FillCushion<std::int64_t>(bits, stride, width, height, nextRandom);
      break;
    case EdgedRowCurve:
      if (narrow)
        shade_detail::FillEdgedRowCurve<std::int32_t>(bits, stride, width, height, nextRandom);
      else
        shade_detail::FillEdgedRowCurve<std::int64_t>(bits, stride, width, height, nextRandom);
      break;
    default:
      shade_detail::FillFlat(dib, width, height);
      break;
  }
}
