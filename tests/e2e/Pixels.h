#pragma once
// Pixels the test driver reads and draws: what the screen shows of a
// rectangle, text drawn by the driver itself, and how much ink a text puts
// on its background.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A 32-bit picture, top row first; each pixel 0xAARRGGBB.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  std::uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// What the screen shows of rect (screen coordinates); alpha is 255.
Pixels ReadScreen(const RECT& rect);

// text drawn the way a left-aligned static control draws it (DrawText with
// word breaks, at the top left) with font, in colour, over a uniform
// background of the given grey, in a width x height picture.
Pixels DrawTextPicture(const std::string& text, HFONT font, COLORREF colour, int backgroundGrey,
                       int width, int height);

// 0.299 R + 0.587 G + 0.114 B.
double Luminance(std::uint32_t argb);

// The typical luminance of the picture: its median, which for a line of
// text is the background between the letters.
double BackgroundLuminance(const Pixels& picture);

// How much darker than the background the picture is, summed over its
// pixels; differences up to noise (a shaded background's grain) count
// nothing.
double Ink(const Pixels& picture, double backgroundLuminance, double noise = 24.0);

// Any ink in the last columns of a text: picture is what the screen shows
// of the text's control and of a few columns right of it, which show the
// background the text is drawn over (a shaded background is darker towards
// the edges, so each row is measured against its own background there).
// True if a pixel of the columns [textWidth - columns, textWidth) is darker
// than its row's background by more than noise.
bool HasInkInLastColumns(const Pixels& picture, int textWidth, int columns, double noise = 24.0);
