// How pictures and fixed-size fonts follow the display's DPI: font heights,
// the stored sources, each picture's size from the dialog's base units, the
// choice of source, and the area average that scales it.

#include "controls/PictureScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct FontCase {
  int height96;
  int dpi;
  int expected;
};

TEST(PictureScale, FontHeightsFollowTheDpiWithMulDivRounding) {
  const FontCase cases[] = {// The window's own heights at each scale it is checked at.
                            {12, 96, 12},
                            {16, 96, 16},
                            {19, 96, 19},
                            {21, 96, 21},
                            {24, 96, 24},
                            {12, 120, 15},
                            {16, 120, 20},
                            {19, 120, 24},
                            {21, 120, 26},
                            {24, 120, 30},
                            {12, 144, 18},
                            {19, 144, 29},
                            {21, 144, 32},
                            {19, 168, 33},
                            {21, 168, 37},
                            {24, 192, 48},
                            // Halves go away from zero, also for character heights (negative).
                            {-11, 144, -17},
                            {0, 144, 0},
                            {1, 48, 1},
                            {12, 72, 9}};
  for (const FontCase& c : cases)
    EXPECT_EQ(ScaleFontHeight(c.height96, c.dpi), c.expected) << c.height96 << " at " << c.dpi;
}

TEST(PictureScale, StoredSourcesMatchTheGeneratorsSizesAndNumbers) {
  const PictureSize banner{515, 102};
  EXPECT_EQ(StoredSourceSize(banner, 125), (PictureSize{644, 128}));
  EXPECT_EQ(StoredSourceSize(banner, 150), (PictureSize{773, 153}));
  EXPECT_EQ(StoredSourceSize(banner, 200), (PictureSize{1030, 204}));
  EXPECT_EQ(StoredSourceSize({130, 130}, 125), (PictureSize{163, 163}));
  EXPECT_EQ(StoredSourceSize({34, 34}, 150), (PictureSize{51, 51}));
  EXPECT_EQ(StoredSourceResource(141, 125), 5141);
  EXPECT_EQ(StoredSourceResource(141, 150), 6141);
  EXPECT_EQ(StoredSourceResource(160, 200), 8160);
}

struct SizeCase {
  PictureSize at96;
  int baseX, baseY;
  bool icon;
  PictureSize expected;
};

TEST(PictureScale, PicturesGrowWithTheDialogsSmallerGrowth) {
  const SizeCase cases[] = {
      // The design's own base units change nothing.
      {{32, 32}, 6, 13, true, {32, 32}},
      {{72, 72}, 6, 13, false, {72, 72}},
      // A wider fallback font at 96 DPI grows only across: nothing changes.
      {{128, 128}, 7, 13, true, {128, 128}},
      // 120 DPI (7 x 16): across is the smaller growth, 7 / 6.
      {{32, 32}, 7, 16, true, {38, 38}},
      {{24, 24}, 7, 16, true, {28, 28}},
      {{72, 72}, 7, 16, false, {84, 84}},
      // 144 DPI (9 x 19): down is the smaller, 19 / 13.
      {{32, 32}, 9, 19, true, {46, 46}},
      {{72, 72}, 9, 19, false, {105, 105}},
      {{130, 130}, 9, 19, true, {190, 190}},
      // 192 DPI (12 x 25): 25 / 13, just under twice.
      {{128, 128}, 12, 25, true, {246, 246}},
      {{32, 32}, 12, 25, true, {62, 62}},
      // Not square: both sides by the same factor.
      {{515, 102}, 7, 16, false, {601, 119}},
  };
  for (const SizeCase& c : cases) {
    const PictureSize got = ScaledPictureSize(c.at96, c.baseX, c.baseY, c.icon);
    EXPECT_EQ(got, c.expected) << c.at96.width << "x" << c.at96.height << " at " << c.baseX << "x"
                               << c.baseY << ": " << got.width << "x" << got.height;
  }
}

TEST(PictureScale, TheSmallestSourceThatCoversTheTargetIsChosen) {
  const std::vector<PictureSize> icon{{40, 40}, {48, 48}, {64, 64}};
  EXPECT_EQ(ChooseSource(icon, {38, 38}), 0);
  EXPECT_EQ(ChooseSource(icon, {40, 40}), 0);  // exact: used as it is
  EXPECT_EQ(ChooseSource(icon, {46, 46}), 1);
  EXPECT_EQ(ChooseSource(icon, {49, 49}), 2);
  EXPECT_EQ(ChooseSource(icon, {90, 90}), 2);  // none covers it: the largest

  // Both sides must be covered: the banner's shape changes with the font.
  const std::vector<PictureSize> banner{{644, 128}, {773, 153}, {1030, 204}};
  EXPECT_EQ(ChooseSource(banner, {600, 126}), 0);
  EXPECT_EQ(ChooseSource(banner, {600, 130}), 1);
  EXPECT_EQ(ChooseSource(banner, {772, 150}), 1);
  EXPECT_EQ(ChooseSource(banner, {858, 173}), 2);
  EXPECT_EQ(ChooseSource(banner, {1029, 197}), 2);

  // The order given does not matter.
  const std::vector<PictureSize> shuffled{{1030, 204}, {644, 128}, {773, 153}};
  EXPECT_EQ(ChooseSource(shuffled, {600, 126}), 1);
  EXPECT_EQ(ChooseSource(shuffled, {2000, 400}), 0);
  EXPECT_EQ(ChooseSource({}, {10, 10}), -1);
}

std::uint32_t Grey(std::uint32_t v) {
  return 0xFF000000u | v << 16 | v << 8 | v;
}

std::uint32_t Channel(std::uint32_t pixel, int c) {
  return (pixel >> (8 * c)) & 0xFF;
}

TEST(PictureScale, AreaAverageWeighsEachSourcePixelByItsCoveredPart) {
  // 3 to 2 across: the middle pixel is split half and half.
  const auto two = AreaAverage({Grey(0), Grey(90), Grey(180)}, {3, 1}, {2, 1});
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], Grey(30));   // (0 * 1 + 90 * 0.5) / 1.5
  EXPECT_EQ(two[1], Grey(150));  // (90 * 0.5 + 180 * 1) / 1.5

  // 2 x 2 to 1: the mean of all four, each channel on its own, halves up.
  const auto one =
      AreaAverage({0x00000000u, 0xFF0000FFu, 0xFF00FF00u, 0x00FF0000u}, {2, 2}, {1, 1});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(Channel(one[0], 0), 64u);  // 255 / 4 = 63.75
  EXPECT_EQ(Channel(one[0], 1), 64u);
  EXPECT_EQ(Channel(one[0], 2), 64u);
  EXPECT_EQ(Channel(one[0], 3), 128u);  // 510 / 4 = 127.5

  // A picture growing (no source large enough) repeats its pixels.
  EXPECT_EQ(AreaAverage({Grey(7), Grey(200)}, {2, 1}, {4, 1}),
            (std::vector<std::uint32_t>{Grey(7), Grey(7), Grey(200), Grey(200)}));
}

TEST(PictureScale, AreaAverageKeepsAnEvenColourEvenAtEveryRatio) {
  // Weights that do not add up to one show as a seam or a shift in colour.
  const std::uint32_t colour = 0x80FF4020u;
  const PictureSize from{1030, 204};
  const std::vector<std::uint32_t> even(static_cast<size_t>(from.width) * from.height, colour);
  for (PictureSize to : {PictureSize{1029, 197}, PictureSize{858, 173}, PictureSize{644, 128},
                         PictureSize{3, 1}, PictureSize{1030, 204}}) {
    const auto out = AreaAverage(even, from, to);
    ASSERT_EQ(out.size(), static_cast<size_t>(to.width) * to.height);
    size_t wrong = 0;
    for (std::uint32_t p : out)
      wrong += p != colour;
    EXPECT_EQ(wrong, 0u) << to.width << "x" << to.height;
  }
}

TEST(PictureScale, AreaAverageRefusesSizesItCannotFill) {
  const std::vector<std::uint32_t> four(4, Grey(1));
  EXPECT_TRUE(AreaAverage(four, {2, 2}, {0, 5}).empty());
  EXPECT_TRUE(AreaAverage(four, {2, 2}, {5, -1}).empty());
  EXPECT_TRUE(AreaAverage(four, {0, 2}, {1, 1}).empty());
  EXPECT_TRUE(AreaAverage(four, {3, 2}, {1, 1}).empty());  // fewer pixels than the size says
  EXPECT_EQ(AreaAverage(four, {2, 2}, {2, 2}), four);
}

TEST(PictureScale, PngSizeReadsTheHeaderAndRefusesOtherBytes) {
  // The first 24 bytes of a 644 x 128 PNG file.
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    2,    0x84, 0, 0, 0, 128};
  PictureSize size{0, 0};
  ASSERT_TRUE(PngSize(png.data(), png.size(), size));
  EXPECT_EQ(size, (PictureSize{644, 128}));

  EXPECT_FALSE(PngSize(png.data(), 23, size));  // cut short
  EXPECT_FALSE(PngSize(nullptr, 24, size));
  auto bitmap = png;
  bitmap[0] = 'B';  // another kind of file
  EXPECT_FALSE(PngSize(bitmap.data(), bitmap.size(), size));
  auto zero = png;
  zero[23] = 0;  // no height
  EXPECT_FALSE(PngSize(zero.data(), zero.size(), size));
  auto huge = png;
  huge[16] = 0x80;  // does not fit an int
  EXPECT_FALSE(PngSize(huge.data(), huge.size(), size));
  EXPECT_EQ(size, (PictureSize{644, 128}));  // untouched by the refusals
}

}  // namespace
