#pragma once
// Pictures made for a size above 96 DPI from the stored PNG sources (RCDATA
// resources, see res/art/README.md). The sources are decoded with the
// Windows Imaging Component, which this loads only when it is asked for a
// picture, so a window at 96 DPI never starts COM.

#include <cstdint>
#include <vector>

#include "controls/PictureScale.h"
#include "win/Win32.h"

// The screen's DPI (LOGPIXELSY).
int ScreenDpi();

// A dialog's base units: MapDialogRect of 4 x 8 dialog units.
PictureSize DialogBaseUnits(HWND dialog);

// The picture's pixels (premultiplied BGRA, rows top first) at the target
// size, scaled down from the smallest stored source that covers it. Empty
// when no source can be found or decoded.
std::vector<std::uint32_t> ScaledPicturePixels(int picture, PictureSize target);

// The same as an opaque 24-bit bitmap, or as an icon with its alpha (a new
// handle the caller destroys); null when there is no picture.
HBITMAP MakeScaledBitmap(int picture, PictureSize target);
HICON MakeScaledIcon(int picture, PictureSize target);
