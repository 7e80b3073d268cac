#pragma once
// How the window's pictures and fixed-size fonts follow the display's DPI.
// Portable decisions and pixel work; the Windows side (ScaledPicture.h) feeds
// in the dialog's base units and the decoded sources.
//
// At 96 DPI nothing here is used: the 96 DPI resources are shown as they are.
// Above it each picture is made for its control's size at that DPI from the
// nearest larger stored source (the art generator draws every picture at 100,
// 125, 150 and 200 percent), scaled down by an area average.

#include <cstddef>
#include <cstdint>
#include <vector>

struct PictureSize {
  int width;
  int height;
  bool operator==(const PictureSize& o) const { return width == o.width && height == o.height; }
};

// The pictures were drawn for dialog base units of 6 x 13 at 96 DPI.
constexpr int kDesignBaseX = 6;
constexpr int kDesignBaseY = 13;
constexpr int kDesignDpi = 96;

// Percent scales that have a stored source above 100, smallest first.
constexpr int kStoredPercents[] = {125, 150, 200};
constexpr int kStoredPercentCount = 3;

// A font height given in pixels at 96 DPI, at this DPI (MulDiv's rounding:
// halves away from zero). Negative heights keep their sign.
int ScaleFontHeight(int height96, int dpi);

// The size of a stored source: the 96 DPI size times the percent, halves up.
PictureSize StoredSourceSize(PictureSize at96, int percent);

// Resource number of a picture's stored source at a percent above 100.
int StoredSourceResource(int picture, int percent);

// The size a picture takes in a dialog with base units baseX x baseY: its 96
// DPI size grown by the smaller of baseX / 6 and baseY / 13, halves up. Icons
// get even sides (a button takes twice an icon's centre as its size).
PictureSize ScaledPictureSize(PictureSize at96, int baseX, int baseY, bool isIcon);

// Index into sources of the smallest whose width and height both reach the
// target; the largest (by area) when none does; -1 when there are none.
int ChooseSource(const std::vector<PictureSize>& sources, PictureSize target);

// Scales premultiplied 32-bit pixels (any channel order; rows top first, no
// padding) to the target size by an area average: every target pixel is the
// mean of the source area under it, each source pixel weighted by the part
// of it that lies there. The same size copies. Empty when either size is not
// positive or the source holds fewer pixels than its size says.
std::vector<std::uint32_t> AreaAverage(const std::vector<std::uint32_t>& source,
                                       PictureSize sourceSize, PictureSize target);

// The width and height in a PNG file's header; false when the bytes do not
// start like a PNG file.
bool PngSize(const unsigned char* data, std::size_t size, PictureSize& out);
