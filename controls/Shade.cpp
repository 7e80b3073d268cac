/*
 * Builds the shade palette and does the untemplated parts of the fill. The button colours come
 * from the system on Windows and are fixed elsewhere. They are spread over a 256-entry ramp of an
 * 8-bit image, and the ramp is then tinted before a style writes palette indices into the pixels.
 */
#include "controls/Shade.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

ShadeColors ReadShadeColors() {
#ifdef _WIN32
  // Read afresh on every call, so a change of the system colours shows at the next paint.
  const ColorRef highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const ColorRef face = GetSysColor(COLOR_BTNFACE);
  const ColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
  return ShadeColors{shadow, face, highlight};
#else
  return ShadeColors{MakeRgb(160, 160, 160), MakeRgb(240, 240, 240), MakeRgb(255, 255, 255)};
#endif
}

void SetShadeRamp(CPaletteDib& dib, const ShadeColors& colors) {
  const int s[3] = {RedOf(colors.shadow), GreenOf(colors.shadow), BlueOf(colors.shadow)};
  const int f[3] = {RedOf(colors.face), GreenOf(colors.face), BlueOf(colors.face)};
  const int h[3] = {RedOf(colors.highlight), GreenOf(colors.highlight), BlueOf(colors.highlight)};
  // Entry i mixes shadow and face in proportion. For example, a shadow red of 160 and a face red
  // of 240 give entry 64 the red (160*64 + 240*64)/128 = 200.
  for (int i = 0; i <= 128; ++i) {
    dib.SetPaletteColor(static_cast<std::uint32_t>(i),
                        static_cast<std::uint8_t>((s[0] * (128 - i) + f[0] * i) / 128),
                        static_cast<std::uint8_t>((s[1] * (128 - i) + f[1] * i) / 128),
                        static_cast<std::uint8_t>((s[2] * (128 - i) + f[2] * i) / 128));
  }
  // Writes indices 127+j, which run from 128 to 255, so j = 1 overwrites entry 128 with (face*127
  // + highlight)/128. For example, face 240 and highlight 255 give 240, and entry 255 is the pure
  // highlight.
  for (int j = 1; j <= 128; ++j) {
    dib.SetPaletteColor(static_cast<std::uint32_t>(127 + j),
                        static_cast<std::uint8_t>((f[0] * (128 - j) + h[0] * j) / 128),
                        static_cast<std::uint8_t>((f[1] * (128 - j) + h[1] * j) / 128),
                        static_cast<std::uint8_t>((f[2] * (128 - j) + h[2] * j) / 128));
  }
}

void FillShade(CPaletteDib& dib, int style, int width, int height) {
  // The colours are read anew on each fill, and the lambda hands the template rand() values
  // already brought into 0..32767.
  FillShade(dib, style, width, height, ReadShadeColors(), [] { return RuntimeRandom(); });
}

namespace shade_detail {

bool PrepareShadeImage(CPaletteDib& dib, int width, int height, const ShadeColors& colors) {
  // When the image cannot be made, the ramp and tint are skipped and the caller writes no pixels.
  if (dib.CreateDib(width, height, 8) == nullptr)
    return false;
  SetShadeRamp(dib, colors);
  // The ramp goes in first and the tint is applied to it.
  dib.BlendPalette(kShadeTint, kShadeTintPercent);
  return true;
}

void FillFlat(CPaletteDib& dib, int width, int height) {
  std::uint8_t* bits = dib.GetBits();
  // Rows are filled one by one because the stride can exceed the width. Index 128 lies at the face
  // end of the ramp.
  for (int r = 0; r < height; ++r) {
    std::memset(bits + static_cast<std::size_t>(r) * dib.GetRowStride(), 128,
                static_cast<std::size_t>(width));
  }
}

}  // namespace shade_detail
