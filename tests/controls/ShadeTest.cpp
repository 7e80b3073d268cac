// The shade ramp, the tint and the two styles, checked against the written
// integer formulas with sources of random values chosen by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/PaletteDib.h"
#include "controls/Shade.h"

namespace {

// Colour order is shadow, face, highlight, the same order the ramp runs in.
const ShadeColors kClassic{MakeRgb(160, 160, 160), MakeRgb(240, 240, 240), MakeRgb(255, 255, 255)};

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb& o) const { return red == o.red && green == o.green && blue == o.blue; }
};

void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

Rgb Entry(const CPaletteDib& dib, int index) {
  const std::uint8_t* e = dib.GetBits() - dib.GetPaletteSize() + 4 * index;
  // Palette entries are stored blue, green, red, so the bytes are read in reverse to build an RGB
  // value.
  return Rgb{e[2], e[1], e[0]};
}

// Pixel at column x of the row counted from the bottom.
int Pixel(const CPaletteDib& dib, int x, int rowFromBottom) {
  // Rows are stored bottom-first, so the row counted from the bottom starts at that row number
  // times the stride.
  return dib.GetBits()[static_cast<std::size_t>(rowFromBottom) * dib.GetRowStride() + x];
}

// Yields the same value every time, and counts the calls.
struct ConstantSource {
  int value;
  // The counter lives outside the source, so the test can read the number of draws after FillShade
  // returns.
  long long* calls;
  int operator()() {
    ++*calls;
    return value;
  }
};

// Yields a known sequence that covers every noise value, so each pixel's grain
// tells which draw it took.
int SequenceValue(long long n) {
  // For example, n 0 yields 13 and n 1 yields 7932; every value stays below 32768, the range
  // RuntimeRandom is checked against.
  return static_cast<int>((n * 7919 + 13) % 32768);
}
struct SequenceSource {
  long long next = 0;
  int operator()() { return SequenceValue(next++); }
};

// The written formulas, plainly and in 64 bits, with the noise of draw n
// given by SequenceValue(n).
long long Cube(long long t) {
  // Integer division truncates toward zero: t 0 gives −2048383 / 16384 = −125, and t 255 gives
  // 2097152 / 16384 = 128.
  return (t - 127) * (t - 127) * (t - 127) / 16384;
}
long long Noise(long long n) {
  // Values 0 to 2046 give −8, and values from 2047 × 16 = 32752 up give +8.
  return SequenceValue(n) / 2047 - 8;
}

// Draw n of the sequence gives pixel r * w + x its grain in the first (or
// only) pass, and draw w * h + r * w + x in the second pass of EdgedRowCurve.
int ExpectedCushion(long long w, long long h, long long x, long long r) {
  // Row term from the bottom plus a column term counted from the right edge. For 100 by 100 at the
  // bottom left, (−125 + 128) × 120 / 128 + 128 = 130.
  long long v = (Cube(r * 255 / h) + Cube((w - x) * 255 / w)) * 120 / 128 + 128;
  if (v < 8)
    v = 8;
  if (v > 247)
    v = 247;
  // The limits apply before the grain, so results from 0 to 255 are possible, and the cast keeps
  // the byte the product writes.
  return static_cast<std::uint8_t>(v + Noise(r * w + x));
}

int ExpectedEdgedRowCurve(long long w, long long h, long long x, long long r) {
  // Base value of the row curve, plus the first-pass grain, truncated to a byte before any band
  // replaces it.
  long long v = static_cast<std::uint8_t>(Cube(r * 255 / h) * 112 / 128 + 128 + Noise(r * w + x));
  const long long m = std::min(w / 6, 16LL);
  // m is the band width, at most 16. q is at least 1 because h × h / 4 is 0 for height 1. At the
  // middle row yy is 0, so k is w / 2 − m; for a width of 120 that is 44.
  const long long q = std::max(h * h / 4, 1LL);
  const long long yy = r - h / 2;
  const long long k = (yy * m * yy) / q + w / 2 - m;
  const long long xx = x - w / 2;
  // Right band: x − w / 2 > k. With width 120 at row 50 that is x > 104, giving (120 − x) × 8 + 8,
  // which is 128 at x 105.
  if (xx > k)
    v = (w - x) * 128 / m + 8;
  // Left band: x − w / 2 + k < 0, so x < 16 at width 120, giving 247 − 8x.
  if (k + xx < 0)
    v = 247 - x * 128 / m;
  // The second pass starts only after all w × h first-pass draws, hence the offset.
  return static_cast<std::uint8_t>(v + Noise(w * h + r * w + x));
}

std::vector<int> Pixels(const CPaletteDib& dib) {
  std::vector<int> out;
  for (int r = 0; r < dib.GetHeight(); ++r)
    for (int x = 0; x < dib.GetWidth(); ++x)
      out.push_back(Pixel(dib, x, r));
  return out;
}

// ---- ramp and tint ----

TEST(ShadeRamp, UntintedRampRunsFromShadowThroughFaceToHighlight) {
  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(1, 1, 8), nullptr);
  const ShadeColors colors{MakeRgb(10, 100, 200), MakeRgb(50, 150, 0), MakeRgb(255, 0, 128)};
  // SetShadeRamp writes the colours untinted. Entry 64 lies halfway from shadow to face: (10 + 50)
  // / 2 = 30, (100 + 150) / 2 = 125, (200 + 0) / 2 = 100.
  SetShadeRamp(dib, colors);
  EXPECT_EQ(Entry(dib, 0), (Rgb{10, 100, 200}));
  EXPECT_EQ(Entry(dib, 64), (Rgb{30, 125, 100}));
  // Entry 128 is written twice and keeps the second value, (127 F + H) / 128.
  EXPECT_EQ(Entry(dib, 128), (Rgb{(127 * 50 + 255) / 128, (127 * 150) / 128, 128 / 128}));
  EXPECT_EQ(Entry(dib, 255), (Rgb{255, 0, 128}));
}

struct TintedCase {
  const char* name;
  ShadeColors colors;
  int index;
  Rgb expected;
};

void PrintTo(const TintedCase& c, std::ostream* os) {
  *os << c.name;
}

class TintedRamp : public ::testing::TestWithParam<TintedCase> {};

TEST_P(TintedRamp, EntryAfterFill) {
  const TintedCase& c = GetParam();
  CPaletteDib dib;
  long long calls = 0;
  // FillShade tints its ramp; the expected values equal a 5 percent blend toward 150, 225, 250.
  // For example, shadow 160 gives (160 × 95 + 150 × 5) / 100 = 159.
  FillShade(dib, Cushion, 2, 2, c.colors, ConstantSource{kNeutralRandom, &calls});
  ASSERT_TRUE(dib.IsValid());
  EXPECT_EQ(Entry(dib, c.index), c.expected);
}

const ShadeColors kWhite{MakeRgb(255, 255, 255), MakeRgb(255, 255, 255), MakeRgb(255, 255, 255)};
const ShadeColors kBlack{0, 0, 0};

const TintedCase kTintedCases[] = {
    {"Classic0", kClassic, 0, {159, 163, 164}},
    {"Classic64", kClassic, 64, {197, 201, 202}},
    {"Classic127", kClassic, 127, {234, 238, 239}},
    {"Classic128", kClassic, 128, {235, 239, 240}},
    {"Classic255", kClassic, 255, {249, 253, 254}},
    {"White0", kWhite, 0, {249, 253, 254}},
    {"White128", kWhite, 128, {249, 253, 254}},
    {"White255", kWhite, 255, {249, 253, 254}},
    {"Black0", kBlack, 0, {7, 11, 12}},
    {"Black200", kBlack, 200, {7, 11, 12}},
    {"Black255", kBlack, 255, {7, 11, 12}},
};

INSTANTIATE_TEST_SUITE_P(Entries, TintedRamp, ::testing::ValuesIn(kTintedCases),
                         [](const ::testing::TestParamInfo<TintedCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ShadeRamp, AllWhiteAndAllBlackGiveOneColourEverywhere) {
  for (const ShadeColors& colors : {kWhite, kBlack}) {
    CPaletteDib dib;
    long long calls = 0;
    FillShade(dib, EdgedRowCurve, 1, 1, colors, ConstantSource{0, &calls});
    // When all three colours are equal the ramp is flat, so after tinting all 256 entries match
    // the single blended colour.
    const Rgb expected = colors.face == 0 ? Rgb{7, 11, 12} : Rgb{249, 253, 254};
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(Entry(dib, i), expected) << "entry " << i;
  }
}

// ---- the styles with the grain taken as 0 ----

TEST(Cushion, CornersAt100By100WithoutGrain) {
  CPaletteDib dib;
  long long calls = 0;
  FillShade(dib, Cushion, 100, 100, kClassic, ConstantSource{kNeutralRandom, &calls});
  EXPECT_EQ(Pixel(dib, 0, 99), 247);  // top left, limited
  EXPECT_EQ(Pixel(dib, 99, 0), 8);    // bottom right, limited
  EXPECT_EQ(Pixel(dib, 0, 0), 130);   // bottom left
  // Cushion takes exactly one draw per pixel.
  EXPECT_EQ(calls, 100 * 100);
}

TEST(Cushion, LimitsApplyBeforeTheGrain) {
  long long calls = 0;
  CPaletteDib lightest;
  FillShade(lightest, Cushion, 100, 100, kClassic, ConstantSource{32767, &calls});
  // Draw 32767 adds +8 to the limit 247, giving 255; draw 0 subtracts 8 from 8, giving 0.
  EXPECT_EQ(Pixel(lightest, 0, 99), 255);
  CPaletteDib darkest;
  FillShade(darkest, Cushion, 100, 100, kClassic, ConstantSource{0, &calls});
  EXPECT_EQ(Pixel(darkest, 99, 0), 0);
}

TEST(EdgedRowCurve, RowsAndBandsAt120By100WithoutGrain) {
  CPaletteDib dib;
  long long calls = 0;
  FillShade(dib, EdgedRowCurve, 120, 100, kClassic, ConstantSource{kNeutralRandom, &calls});
  // EdgedRowCurve takes two draws per pixel, one for each pass.
  EXPECT_EQ(calls, 2 * 120 * 100);
  for (int x = 0; x <= 15; ++x)
    EXPECT_EQ(Pixel(dib, x, 50), 247 - 8 * x) << "column " << x;
  for (int x = 16; x <= 104; ++x)
    EXPECT_EQ(Pixel(dib, x, 50), 128) << "column " << x;
  for (int x = 105; x <= 119; ++x)
    EXPECT_EQ(Pixel(dib, x, 50), 128 - 8 * (x - 105)) << "column " << x;
  for (int x = 0; x < 120; ++x)
    EXPECT_EQ(Pixel(dib, x, 0), 19) << "column " << x;
  EXPECT_EQ(Pixel(dib, 0, 99), 247);
  for (int x = 1; x < 120; ++x)
    EXPECT_EQ(Pixel(dib, x, 99), 232) << "column " << x;
}

TEST(EdgedRowCurve, NarrowerThanSixHasNoBands) {
  for (int w = 1; w < 6; ++w) {
    CPaletteDib dib;
    long long calls = 0;
    FillShade(dib, EdgedRowCurve, w, 40, kClassic, ConstantSource{kNeutralRandom, &calls});
    EXPECT_EQ(calls, 2LL * w * 40);
    for (int r = 0; r < 40; ++r) {
      // With m zero, k is w / 2 and x − w / 2 never passes it, while k + xx equals x ≥ 0. Neither
      // band formula, both of which divide by m, is reached.
      const int base = ShadeCube(r * 255 / 40) * 112 / 128 + 128;
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(Pixel(dib, x, r), base) << "w " << w << " x " << x << " row " << r;
    }
  }
}

// One row is treated as the middle row: full bands, no division by zero.
TEST(EdgedRowCurve, HeightOneIsTheMiddleRow) {
  CPaletteDib dib;
  long long calls = 0;
  FillShade(dib, EdgedRowCurve, 60, 1, kClassic, ConstantSource{kNeutralRandom, &calls});
  EXPECT_EQ(calls, 120);
  // Width 60 gives m = 60 / 6 = 10. At height 1 the only row is the middle one, so k is 30 − 10 =
  // 20, giving bands for x < 10 and x > 50.
  const int m = 10;
  for (int x = 0; x < 60; ++x) {
    int expected = 19;
    if (x < m)
      expected = 247 - x * 128 / m;
    if (x > 50)
      expected = (60 - x) * 128 / m + 8;
    EXPECT_EQ(Pixel(dib, x, 0), expected) << "column " << x;
  }
}

// ---- draw count, order and the whole picture ----

struct PictureCase {
  const char* name;
  int style, width, height;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

class WholePicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(WholePicture, EveryPixelFollowsTheFormulaWithDrawsInOrder) {
  const PictureCase& c = GetParam();
  CPaletteDib dib;
  SequenceSource source;
  FillShade(dib, c.style, c.width, c.height, kClassic, source);
  ASSERT_TRUE(dib.IsValid());
  const long long perPixel = c.style == EdgedRowCurve ? 2 : 1;
  // The number of draws must equal exactly one or two per pixel, not merely at least that many.
  EXPECT_EQ(source.next, perPixel * c.width * c.height);
  // Every pixel of window-sized pictures; a spread sample and the last pixel of the huge ones.
  const long long count = static_cast<long long>(c.width) * c.height;
  // Pictures over a million pixels, such as 8,500,000 by 1, are checked every 997th pixel to keep
  // the run short.
  const long long step = count > 1000000 ? 997 : 1;
  auto check = [&](long long i) {
    const long long x = i % c.width;
    const long long r = i / c.width;
    const int expected = c.style == Cushion ? ExpectedCushion(c.width, c.height, x, r)
                                            : ExpectedEdgedRowCurve(c.width, c.height, x, r);
    const int actual = Pixel(dib, static_cast<int>(x), static_cast<int>(r));
    EXPECT_EQ(actual, expected) << "pixel " << x << " of row " << r << " from the bottom";
    return actual == expected;
  };
  for (long long i = 0; i < count; i += step) {
    // Stops at the first mismatch, so one fault does not print millions of failures.
    if (!check(i))
      return;
  }
  // The stepped loop may skip the last pixel, so it is always checked separately.
  check(count - 1);
}

const PictureCase kPictureCases[] = {
    {"CushionMainDialog", Cushion, 515, 346},
    {"CushionOddSize", Cushion, 37, 13},
    {"CushionOnePixel", Cushion, 1, 1},
    {"CushionButton", Cushion, 75, 23},
    {"EdgedMainDialog", EdgedRowCurve, 515, 346},
    {"EdgedOddSize", EdgedRowCurve, 97, 31},
    {"EdgedHeightTwo", EdgedRowCurve, 50, 2},
    {"EdgedWidthSix", EdgedRowCurve, 6, 9},
    // Tall and wide pictures whose products pass 32 bits.
    {"EdgedVeryTall", EdgedRowCurve, 12, 50000},
    {"CushionVeryWide", Cushion, 8500000, 1},
};

INSTANTIATE_TEST_SUITE_P(Styles, WholePicture, ::testing::ValuesIn(kPictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                           return std::string(info.param.name);
                         });

class ZeroSized : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ZeroSized, MakesAnImageWithoutPixelsAndDrawsNothing) {
  const PictureCase& c = GetParam();
  CPaletteDib dib;
  long long calls = 0;
  FillShade(dib, c.style, c.width, c.height, kClassic, ConstantSource{0, &calls});
  EXPECT_TRUE(dib.IsValid());
  // A zero-sized picture is still valid: 40 header bytes plus 1024 palette bytes and no pixels,
  // and no draws are made.
  EXPECT_EQ(dib.GetTotalSize(), 1064u);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Entry(dib, 255), (Rgb{249, 253, 254}));
}

const PictureCase kZeroCases[] = {
    {"CushionNoWidth", Cushion, 0, 10},      {"CushionNoHeight", Cushion, 10, 0},
    {"CushionNothing", Cushion, 0, 0},       {"EdgedNoWidth", EdgedRowCurve, 0, 10},
    {"EdgedNoHeight", EdgedRowCurve, 10, 0}, {"EdgedNothing", EdgedRowCurve, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Styles, ZeroSized, ::testing::ValuesIn(kZeroCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(FillShade, OtherStyleNumbersGiveAnEvenFaceWithoutGrain) {
  // Style numbers other than Cushion and EdgedRowCurve fill every pixel with index 128, whose
  // tinted face is (240 × 95 + 150 × 5) / 100 = 235 for red.
  for (int style : {0, 5, 8, -1}) {
    CPaletteDib dib;
    long long calls = 0;
    FillShade(dib, style, 9, 4, kClassic, ConstantSource{0, &calls});
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(calls, 0) << "style " << style;
    EXPECT_EQ(Entry(dib, 128), (Rgb{235, 239, 240}));
    for (int r = 0; r < 4; ++r)
      for (int x = 0; x < 9; ++x)
        ASSERT_EQ(Pixel(dib, x, r), 128) << "style " << style;
  }
}

TEST(FillShade, RefusedSizesLeaveTheImageEmptyWithoutDraws) {
  CPaletteDib dib;
  long long calls = 0;
  FillShade(dib, Cushion, -5, 10, kClassic, ConstantSource{0, &calls});
  EXPECT_FALSE(dib.IsValid());
  // 65536 by 65536 at 8 bits is refused by CreateDib, so FillShade leaves the image invalid and
  // draws nothing.
  FillShade(dib, EdgedRowCurve, 65536, 65536, kClassic, ConstantSource{0, &calls});
  EXPECT_FALSE(dib.IsValid());
  EXPECT_EQ(calls, 0);
}

// The product's fill continues the C library's sequence, one value per pixel
// (two for EdgedRowCurve), and uses its values as the grain.
TEST(FillShade, ProductFillUsesTheRuntimeSequence) {
  for (int style : {Cushion, EdgedRowCurve}) {
    const int perPixel = style == EdgedRowCurve ? 2 : 1;
    std::srand(12345);
    CPaletteDib product;
    // The four-argument FillShade must match an explicit call with ReadShadeColors and
    // RuntimeRandom from the same seed.
    FillShade(product, style, 31, 17);
    const int nextAfterFill = RuntimeRandom();

    std::srand(12345);
    CPaletteDib replay;
    FillShade(replay, style, 31, 17, ReadShadeColors(), [] { return RuntimeRandom(); });
    EXPECT_EQ(Pixels(product), Pixels(replay)) << "style " << style;

    std::srand(12345);
    for (int i = 0; i < 31 * 17 * perPixel; ++i)
      RuntimeRandom();
    // Replaying exactly width × height × perPixel values from the seed must reach the value the
    // product fill left next, so the fill consumed no more and no fewer.
    EXPECT_EQ(RuntimeRandom(), nextAfterFill) << "style " << style;
  }
}

TEST(FillShade, RuntimeRandomStaysInRange) {
  for (int i = 0; i < 100000; ++i) {
    const int v = RuntimeRandom();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}

TEST(FillShade, NoiseTermRange) {
  // These pin the ends of the noise and cube formulas that the expected-value helpers above
  // repeat.
  EXPECT_EQ(ShadeNoise(0), -8);
  EXPECT_EQ(ShadeNoise(kNeutralRandom), 0);
  EXPECT_EQ(ShadeNoise(32767 - 16), 7);
  EXPECT_EQ(ShadeNoise(32767 - 15), 8);
  EXPECT_EQ(ShadeCube(0), -125);
  EXPECT_EQ(ShadeCube(127), 0);
  EXPECT_EQ(ShadeCube(254), 125);
  EXPECT_EQ(ShadeCube(255), 128);
}

}  // namespace
