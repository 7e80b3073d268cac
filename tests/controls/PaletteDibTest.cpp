// The palette bitmap's block layout and operations, on real memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <cstring>
#include <string>
#include <vector>

#include "controls/PaletteDib.h"

namespace {

// Reads the header that the block itself starts with.
BITMAPINFOHEADER BlockHeader(BITMAPINFO* block) {
  // The block begins with a BITMAPINFOHEADER; copying its first bytes out reads the fields without
  // casting the block pointer.
  BITMAPINFOHEADER header;
  std::memcpy(&header, block, sizeof(header));
  return header;
}

std::vector<std::uint8_t> PaletteBytes(const CPaletteDib& dib) {
  // The palette sits directly before the pixel bits, so subtracting its size from GetBits gives
  // its start.
  const std::uint8_t* start = dib.GetBits() - dib.GetPaletteSize();
  return std::vector<std::uint8_t>(start, start + dib.GetPaletteSize());
}

std::vector<std::uint8_t> WholeBlock(const CPaletteDib& dib) {
  // The 40-byte header precedes the palette, and GetTotalSize spans header, palette and pixels.
  // For example, 10 by 3 at 8 bits gives 40 + 1024 + 3 × 12 = 1100.
  const std::uint8_t* start = dib.GetBits() - dib.GetPaletteSize() - 40;
  return std::vector<std::uint8_t>(start, start + dib.GetTotalSize());
}

// requested is the bit count passed to CreateDib and depth the one the header must carry;
// paletteSize is in bytes, four per entry.
struct SizeCase {
  const char* name;
  std::int32_t width, height;
  std::uint16_t requested;
  std::uint16_t depth;
  std::int32_t paletteSize;
  std::uint32_t stride;
  std::uint32_t totalSize;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class CreateDibSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CreateDibSizes, LaysOutHeaderPaletteAndRows) {
  const SizeCase& c = GetParam();
  CPaletteDib dib;
  BITMAPINFO* block = dib.CreateDib(c.width, c.height, c.requested);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(dib.IsValid());
  EXPECT_EQ(dib.GetRowStride(), c.stride);
  EXPECT_EQ(dib.GetPaletteSize(), c.paletteSize);
  EXPECT_EQ(dib.GetTotalSize(), c.totalSize);
  EXPECT_EQ(dib.GetWidth(), c.width);
  EXPECT_EQ(dib.GetHeight(), c.height);
  EXPECT_EQ(dib.GetBits(), reinterpret_cast<std::uint8_t*>(block) + 40 + c.paletteSize);

  const BITMAPINFOHEADER h = BlockHeader(block);
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, c.width);
  EXPECT_EQ(h.biHeight, c.height);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, c.depth);
  EXPECT_EQ(h.biCompression, 0u);
  // The image size in the header is stride times height: 12 × 3 = 36 for the first case.
  EXPECT_EQ(h.biSizeImage, c.stride * static_cast<std::uint32_t>(c.height));
  EXPECT_EQ(h.biXPelsPerMeter, 0);
  EXPECT_EQ(h.biYPelsPerMeter, 0);
  EXPECT_EQ(h.biClrUsed, 0u);
  EXPECT_EQ(h.biClrImportant, 0u);
}

// Rows are padded to a multiple of 4 bytes, and requested depths map to 1, 4, 8 or 24: 0 gives 1,
// 3 gives 4, 5 gives 8, and 16 and 32 give 24. Width 33 at 1 bit needs 5 bytes, padded to 8, with
// 2 entries giving 8 palette bytes. Width 5 at 4 bits needs 20 bits (3 bytes), padded to 4, with
// 16 entries giving 64 palette bytes. Width 7 at 24 bits needs 21 bytes, padded to 24, and has no
// palette.
const SizeCase kSizeCases[] = {
    {"Width10Height3At8", 10, 3, 8, 8, 1024, 12, 1100},
    {"OnePixelAt8", 1, 1, 8, 8, 1024, 4, 1068},
    {"Width33At1", 33, 2, 1, 1, 8, 8, 40 + 8 + 16},
    {"ZeroBitsMeansDepth1", 8, 1, 0, 1, 8, 4, 40 + 8 + 4},
    {"Width5At3IsDepth4", 5, 5, 3, 4, 64, 4, 40 + 64 + 20},
    {"Depth5IsDepth8", 3, 1, 5, 8, 1024, 4, 1068},
    {"Width7At16IsDepth24", 7, 1, 16, 24, 0, 24, 64},
    {"Width1At32IsDepth24", 1, 2, 32, 24, 0, 4, 48},
    {"EmptyPictureAt8", 0, 0, 8, 8, 1024, 0, 1064},
    {"ZeroHeightKeepsStride", 10, 0, 8, 8, 1024, 12, 1064},
};

INSTANTIATE_TEST_SUITE_P(Sizes, CreateDibSizes, ::testing::ValuesIn(kSizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           return std::string(info.param.name);
                         });

struct RefusedCase {
  const char* name;
  std::int32_t width, height;
  std::uint16_t bits;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class CreateDibRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CreateDibRefuses, LeavesAnEmptyImageAndReturnsNull) {
  const RefusedCase& c = GetParam();
  CPaletteDib dib;
  // A valid image is made first, so the test also shows that a refused call throws away what was
  // there.
  ASSERT_NE(dib.CreateDib(4, 4, 8), nullptr);
  EXPECT_EQ(dib.CreateDib(c.width, c.height, c.bits), nullptr);
  EXPECT_FALSE(dib.IsValid());
  EXPECT_EQ(dib.GetBits(), nullptr);
  // Even an empty image reports the 40 header bytes as its total size.
  EXPECT_EQ(dib.GetTotalSize(), 40u);
  EXPECT_EQ(dib.GetRowStride(), 0u);
  EXPECT_EQ(dib.GetPaletteSize(), 0);
  // Operations on the refused image are harmless, and it can be made again.
  dib.SetPaletteColor(0, 1, 2, 3);
  // Neither call may write anywhere, since the refused image has no palette.
  dib.BlendPalette(0xFFFFFF, 50);
  EXPECT_NE(dib.CreateDib(2, 2, 8), nullptr);
  EXPECT_TRUE(dib.IsValid());
}

const RefusedCase kRefusedCases[] = {
    {"NegativeWidth", -1, 10, 8},
    {"NegativeHeight", 10, -1, 8},
    {"BothMostNegative", INT32_MIN, INT32_MIN, 8},
    // 65536 x 65536 bytes plus header and palette is just over 4 GiB.
    {"PixelBytesPast4GiB", 65536, 65536, 8},
    // The stride alone (width x 24 bits) does not fit 32 bits.
    {"StridePast32Bits", INT32_MAX, 1, 24},
    {"RowsTimesStrideWraps", 1 << 20, 1 << 13, 8},
    {"LargestBothAt1Bit", INT32_MAX, INT32_MAX, 1},
};

INSTANTIATE_TEST_SUITE_P(Sizes, CreateDibRefuses, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PaletteDib, StartsEmpty) {
  CPaletteDib dib;
  EXPECT_FALSE(dib.IsValid());
  EXPECT_EQ(dib.GetBits(), nullptr);
  EXPECT_EQ(dib.GetTotalSize(), 40u);
  EXPECT_EQ(dib.GetWidth(), 0);
  EXPECT_EQ(dib.GetHeight(), 0);
  EXPECT_EQ(dib.GetRowStride(), 0u);
  EXPECT_EQ(dib.GetPaletteSize(), 0);
}

TEST(PaletteDib, SecondCreateDibReplacesTheContent) {
  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(4, 2, 8), nullptr);
  dib.SetPaletteColor(7, 10, 20, 30);
  dib.GetBits()[0] = 99;
  // The second image starts with zeroed pixels and palette; the index 7 colour and the pixel value
  // 99 from the first are gone.
  ASSERT_NE(dib.CreateDib(6, 3, 8), nullptr);
  EXPECT_EQ(dib.GetWidth(), 6);
  EXPECT_EQ(dib.GetBits()[0], 0);
  EXPECT_EQ(PaletteBytes(dib), std::vector<std::uint8_t>(1024, 0));
}

TEST(PaletteDib, SetPaletteColorWritesBlueGreenRedZero) {
  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(2, 2, 8), nullptr);
  // Entry 255 is the last four palette bytes and entry 0 the first four, each stored blue, green,
  // red, then a zero byte.
  dib.SetPaletteColor(255, 1, 2, 3);
  dib.SetPaletteColor(0, 4, 5, 6);
  const std::vector<std::uint8_t> palette = PaletteBytes(dib);
  EXPECT_EQ(std::vector<std::uint8_t>(palette.end() - 4, palette.end()),
            (std::vector<std::uint8_t>{3, 2, 1, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(palette.begin(), palette.begin() + 4),
            (std::vector<std::uint8_t>{6, 5, 4, 0}));
}

TEST(PaletteDib, SetPaletteColorOutsideThePaletteChangesNothing) {
  CPaletteDib fourBit;
  ASSERT_NE(fourBit.CreateDib(5, 5, 4), nullptr);
  const std::vector<std::uint8_t> before = WholeBlock(fourBit);
  // 16 is one past the last entry of a 4-bit palette, and 0xFFFFFFFF is the largest index. Neither
  // may change any byte of the block.
  fourBit.SetPaletteColor(16, 0xAA, 0xBB, 0xCC);
  fourBit.SetPaletteColor(0xFFFFFFFFu, 0xAA, 0xBB, 0xCC);
  EXPECT_EQ(WholeBlock(fourBit), before);

  CPaletteDib trueColour;
  ASSERT_NE(trueColour.CreateDib(3, 1, 24), nullptr);
  const std::vector<std::uint8_t> trueBefore = WholeBlock(trueColour);
  trueColour.SetPaletteColor(0, 0xAA, 0xBB, 0xCC);
  // A 24-bit image has no palette, so both calls leave the block byte for byte as it was.
  trueColour.BlendPalette(0xFFFFFF, 50);
  EXPECT_EQ(WholeBlock(trueColour), trueBefore);
}

TEST(PaletteDib, BlendPaletteAtZeroAndFullPercent) {
  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(1, 1, 8), nullptr);
  for (std::uint32_t i = 0; i < 256; ++i) {
    dib.SetPaletteColor(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                        static_cast<std::uint8_t>(i * 7));
  }
  const std::vector<std::uint8_t> before = PaletteBytes(dib);
  dib.BlendPalette(MakeRgb(1, 2, 3), 0);
  EXPECT_EQ(PaletteBytes(dib), before);

  // At 100 percent every entry becomes the tint itself: red 1, green 2, blue 3, stored as 3, 2, 1,
  // 0.
  dib.BlendPalette(MakeRgb(1, 2, 3), 100);
  const std::vector<std::uint8_t> after = PaletteBytes(dib);
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[4 * i + 0], 3);
    EXPECT_EQ(after[4 * i + 1], 2);
    EXPECT_EQ(after[4 * i + 2], 1);
    EXPECT_EQ(after[4 * i + 3], 0);
  }
}

struct BlendCase {
  const char* name;
  int red, green, blue;  // entry before
  int percent;
  int outRed, outGreen, outBlue;
};

void PrintTo(const BlendCase& c, std::ostream* os) {
  *os << c.name;
}

class BlendTowardsTint : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendTowardsTint, TruncatesEachComponent) {
  const BlendCase& c = GetParam();
  CPaletteDib dib;
  // A 1-bit image has two entries; entry 1 occupies palette bytes 4 to 7.
  ASSERT_NE(dib.CreateDib(1, 1, 1), nullptr);
  dib.SetPaletteColor(1, static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green),
                      static_cast<std::uint8_t>(c.blue));
  // Each component becomes (entry × (100 − p) + tint × p) / 100, truncated. For white at 5
  // percent, green is (255 × 95 + 225 × 5) / 100 = 253.5, giving 253.
  dib.BlendPalette(MakeRgb(150, 225, 250), c.percent);
  const std::vector<std::uint8_t> palette = PaletteBytes(dib);
  EXPECT_EQ(palette[4 + 2], c.outRed);
  EXPECT_EQ(palette[4 + 1], c.outGreen);
  EXPECT_EQ(palette[4 + 0], c.outBlue);
  EXPECT_EQ(palette[4 + 3], 0);
}

const BlendCase kBlendCases[] = {
    {"WhiteAt5", 255, 255, 255, 5, 249, 253, 254},
    {"BlackAt5", 0, 0, 0, 5, 7, 11, 12},
    {"GreyAt20", 100, 100, 100, 20, 110, 125, 130},
    {"WhiteAt100", 255, 255, 255, 100, 150, 225, 250},
};

INSTANTIATE_TEST_SUITE_P(Percent, BlendTowardsTint, ::testing::ValuesIn(kBlendCases),
                         [](const ::testing::TestParamInfo<BlendCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PaletteDib, BlendingTwiceCompounds) {
  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(1, 1, 1), nullptr);
  dib.SetPaletteColor(0, 255, 255, 255);
  // The second blend starts from the truncated result of the first, so two 5 percent steps do not
  // equal one 10 percent step.
  dib.BlendPalette(MakeRgb(150, 225, 250), 5);
  dib.BlendPalette(MakeRgb(150, 225, 250), 5);
  const std::vector<std::uint8_t> palette = PaletteBytes(dib);
  // (249 * 95 + 150 * 5) / 100 = 244, (253 * 95 + 225 * 5) / 100 = 251, (254 * 95 + 250 * 5) / 100
  // = 253.
  EXPECT_EQ(palette[2], 244);
  EXPECT_EQ(palette[1], 251);
  EXPECT_EQ(palette[0], 253);
}

TEST(PaletteDib, CopyFromDuplicatesPaletteAndPixelsIntoAnOwnBlock) {
  CPaletteDib source;
  ASSERT_NE(source.CreateDib(5, 5, 4), nullptr);
  for (std::uint32_t i = 0; i < 16; ++i) {
    source.SetPaletteColor(i, static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(i),
                           static_cast<std::uint8_t>(255 - i));
  }
  for (std::uint32_t b = 0; b < source.GetRowStride() * 5; ++b)
    source.GetBits()[b] = static_cast<std::uint8_t>(b * 37);

  CPaletteDib target;
  // The target first holds a larger 24-bit picture, which CopyFrom must replace entirely, palette
  // size and stride included.
  ASSERT_NE(target.CreateDib(100, 100, 24), nullptr);
  target.CopyFrom(source);
  ASSERT_TRUE(target.IsValid());
  EXPECT_EQ(target.GetWidth(), 5);
  EXPECT_EQ(target.GetHeight(), 5);
  EXPECT_EQ(target.GetPaletteSize(), 64);
  EXPECT_EQ(target.GetRowStride(), 4u);
  EXPECT_EQ(WholeBlock(target), WholeBlock(source));
  EXPECT_NE(target.GetBits(), source.GetBits());

  // Changing the source after the copy must not reach the target, proving the two blocks are
  // separate.
  source.GetBits()[0] = 0xEE;
  source.SetPaletteColor(3, 9, 9, 9);
  EXPECT_NE(WholeBlock(target), WholeBlock(source));
}

TEST(PaletteDib, CopyFromAnEmptySourceLeavesTheTargetEmpty) {
  CPaletteDib empty;
  CPaletteDib target;
  ASSERT_NE(target.CreateDib(8, 8, 8), nullptr);
  // Copying an empty image empties the target rather than leaving its old picture.
  target.CopyFrom(empty);
  EXPECT_FALSE(target.IsValid());
  EXPECT_EQ(target.GetBits(), nullptr);
  EXPECT_EQ(target.GetTotalSize(), 40u);
}

TEST(PaletteDib, CopyFromItselfKeepsThePicture) {
  CPaletteDib dib;
  ASSERT_NE(dib.CreateDib(3, 3, 8), nullptr);
  dib.SetPaletteColor(5, 1, 2, 3);
  dib.GetBits()[4] = 5;
  const std::vector<std::uint8_t> before = WholeBlock(dib);
  // Copying from itself must not free the block before reading from it; the bytes stay identical.
  dib.CopyFrom(dib);
  ASSERT_TRUE(dib.IsValid());
  EXPECT_EQ(WholeBlock(dib), before);
}

}  // namespace
