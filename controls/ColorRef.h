#pragma once
// A colour as the Windows COLORREF lays it out: 0x00BBGGRR, red in the low byte.
// On Windows it is the real COLORREF so values pass to GDI unchanged.

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
using ColorRef = COLORREF;
#else
using ColorRef = std::uint32_t;
#endif

constexpr ColorRef MakeRgb(int red, int green, int blue) {
  return static_cast<ColorRef>((static_cast<std::uint32_t>(red) & 0xFFu) |
                               ((static_cast<std::uint32_t>(green) & 0xFFu) << 8) |
                               ((static_cast<std::uint32_t>(blue) & 0xFFu) << 16));
}

constexpr int RedOf(ColorRef colour) {
  return static_cast<int>(colour & 0xFFu);
}
constexpr int GreenOf(ColorRef colour) {
  return static_cast<int>((colour >> 8) & 0xFFu);
}
constexpr int BlueOf(ColorRef colour) {
  return static_cast<int>((colour >> 16) & 0xFFu);
}
