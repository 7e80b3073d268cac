#pragma once
// Comparing a picture the program shows with the picture it should show:
// the stored source for that scale, resized with an area average, found
// inside the control that draws it.

#include <string>

#include "tests/e2e/Pixels.h"

// A PNG file decoded to 32-bit ARGB (straight alpha); empty if it cannot be read.
Pixels ReadPng(const std::string& path);

// Resized with an area average in premultiplied alpha: each target pixel is
// the mean of the source area it covers, each source pixel weighted by the
// part of it under the target pixel. The way a picture is made smaller
// without losing detail.
Pixels AreaAverage(const Pixels& source, int width, int height);

// Resized with bilinear interpolation (premultiplied): a small picture
// stretched to a larger size, sharpness lost. What a comparison must reject.
Pixels Bilinear(const Pixels& source, int width, int height);

struct PictureMatch {
  bool found = false;       // the picture fits inside the shown area at all
  int x = 0, y = 0;         // where it matches best
  double difference = 1e9;  // mean of the largest channel difference, opaque pixels
  int compared = 0;         // opaque pixels compared
  double strayShare = 1;    // share of them off by more than kStrayDifference
};

// Finds where expected (with its alpha) best matches shown (what the screen
// shows). Only fully opaque pixels of expected are compared: the others show
// the background through. Pixels of shown with alpha 0 are covered by
// something else (a link over the banner) and are not compared either.
PictureMatch FindPicture(const Pixels& shown, const Pixels& expected);

// The same picture resized by the program may differ by a level or two
// where it rounds otherwise; a picture stretched from a smaller one differs
// little on average (smooth art stays smooth) but much along every edge and
// detail, so the share of pixels off by more than a few levels tells them
// apart.
constexpr int kStrayDifference = 6;
constexpr double kSamePictureStrayShare = 0.002;
constexpr double kSamePictureDifference = 1.5;

inline bool IsSamePicture(const PictureMatch& match, const Pixels& expected) {
  return match.found && match.difference <= kSamePictureDifference &&
         match.strayShare <= kSamePictureStrayShare &&
         match.compared * 10 >= expected.width * expected.height;
}
