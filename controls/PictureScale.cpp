/*
 * Holds the arithmetic that sizes and fills DPI-scaled pictures and fonts. ScaledPictureSize gives
 * the target, StoredSourceResource and StoredSourceSize name and size the stored sources,
 * ChooseSource picks one, and AreaAverage shrinks its pixels through per-axis weight lists built
 * by AxisTaps; PngSize reads a source's size without decoding it. All of it works on plain
 * integers and pixel vectors, with no shared state.
 */
#include "controls/PictureScale.h"

#include <algorithm>
#include <cstdlib>

namespace {

// a * b / c rounded to the nearest, halves away from zero (c > 0).
int MulDivRound(long long a, long long b, long long c) {
  const long long product = a * b;
  // Rounds the magnitude and puts the sign back: -11 at 144 DPI gives a product of -1584, then
  // (3168 + 96) / 192 = 17, so -17.
  const long long magnitude = (std::llabs(product) * 2 + c) / (2 * c);
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

// One axis of the area average: for each target cell, the source cells it
// covers and how much of each (weights add up to 1).
struct Tap {
  int index;
  double weight;
};

std::vector<std::vector<Tap>> AxisTaps(int sourceLength, int targetLength) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(targetLength));
  // Five source cells onto two give a step of 2.5; target 0 takes cells 0, 1 and 2 with weights
  // 0.4, 0.4 and 0.2, target 1 takes cells 2, 3 and 4 with 0.2, 0.4 and 0.4.
  const double step = static_cast<double>(sourceLength) / targetLength;
  for (int t = 0; t < targetLength; ++t) {
    const double begin = t * step;
    const double end = begin + step;
    for (int s = static_cast<int>(begin); s < sourceLength && s < end; ++s) {
      const double covered = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
      // A cell whose overlap comes out as zero or less is left out.
      if (covered > 0)
        taps[static_cast<size_t>(t)].push_back({s, covered / step});
    }
  }
  return taps;
}

}  // namespace

int ScaleFontHeight(int height96, int dpi) {
  return MulDivRound(height96, dpi, kDesignDpi);
}

PictureSize StoredSourceSize(PictureSize at96, int percent) {
  // Adding 50 before dividing rounds halves up: a 15-pixel side at 125 percent gives (1875 + 50) /
  // 100 = 19.
  return {(at96.width * percent + 50) / 100, (at96.height * percent + 50) / 100};
}

int StoredSourceResource(int picture, int percent) {
  // 125 percent gives 5000 plus the picture, 150 gives 6000 and 200 gives 8000; picture 3 at 150
  // percent is 6003.
  return percent / 25 * 1000 + picture;
}

PictureSize ScaledPictureSize(PictureSize at96, int baseX, int baseY, bool isIcon) {
  // The smaller growth of the two axes: baseX / 6 against baseY / 13.
  const bool acrossIsSmaller =
      static_cast<long long>(baseX) * kDesignBaseY <= static_cast<long long>(baseY) * kDesignBaseX;
  // Compared by cross-multiplying so that no division truncates: baseX 9 and baseY 20 give 117
  // against 120, so the across growth 9 / 6 is used.
  const long long num = acrossIsSmaller ? baseX : baseY;
  const long long den = acrossIsSmaller ? kDesignBaseX : kDesignBaseY;
  // round(side * num / den), or twice round(side * num / (2 * den)) for icons.
  auto side = [&](int length) {
    if (isIcon)
      return static_cast<int>(2 * ((length * num + den) / (2 * den)));
    return static_cast<int>((2 * length * num + den) / (2 * den));
  };
  return {side(at96.width), side(at96.height)};
}

int ChooseSource(const std::vector<PictureSize>& sources, PictureSize target) {
  int best = -1;
  int largest = -1;
  for (int i = 0; i < static_cast<int>(sources.size()); ++i) {
    const PictureSize& s = sources[static_cast<size_t>(i)];
    const long long area = static_cast<long long>(s.width) * s.height;
    if (largest < 0 || area > static_cast<long long>(sources[static_cast<size_t>(largest)].width) *
                                  sources[static_cast<size_t>(largest)].height)
      largest = i;
    if (s.width >= target.width && s.height >= target.height) {
      if (best < 0 || area < static_cast<long long>(sources[static_cast<size_t>(best)].width) *
                                 sources[static_cast<size_t>(best)].height)
        best = i;
    }
  }
  // Sources of 20x20, 24x24 and 32x32 for a 22x21 target give index 1; for 40x40 none reaches, so
  // the largest, index 2.
  return best >= 0 ? best : largest;
}

std::vector<std::uint32_t> AreaAverage(const std::vector<std::uint32_t>& source,
                                       PictureSize sourceSize, PictureSize target) {
  if (sourceSize.width <= 0 || sourceSize.height <= 0 || target.width <= 0 || target.height <= 0)
    return {};
  const size_t sw = static_cast<size_t>(sourceSize.width);
  const size_t sh = static_cast<size_t>(sourceSize.height);
  if (source.size() < sw * sh)
    return {};
  if (sourceSize == target)
    return std::vector<std::uint32_t>(source.begin(), source.begin() + sw * sh);

  const size_t tw = static_cast<size_t>(target.width);
  const size_t th = static_cast<size_t>(target.height);
  const auto across = AxisTaps(sourceSize.width, target.width);
  const auto down = AxisTaps(sourceSize.height, target.height);

  // Across first, into four channels of doubles per pixel, then down.
  std::vector<double> rows(sh * tw * 4, 0.0);
  for (size_t y = 0; y < sh; ++y) {
    const std::uint32_t* in = &source[y * sw];
    double* out = &rows[y * tw * 4];
    for (size_t x = 0; x < tw; ++x) {
      for (const Tap& tap : across[x]) {
        const std::uint32_t p = in[tap.index];
        for (int c = 0; c < 4; ++c)
          out[x * 4 + c] += tap.weight * ((p >> (8 * c)) & 0xFF);
      }
    }
  }
  std::vector<std::uint32_t> result(tw * th);
  for (size_t y = 0; y < th; ++y) {
    for (size_t x = 0; x < tw; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (const Tap& tap : down[y]) {
        const double* in = &rows[(static_cast<size_t>(tap.index) * tw + x) * 4];
        for (int c = 0; c < 4; ++c)
          sum[c] += tap.weight * in[c];
      }
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) {
        // Adding 0.5 and truncating rounds to the nearest, clamped to 0..255.
        const double v = std::min(255.0, std::max(0.0, sum[c] + 0.5));
        pixel |= static_cast<std::uint32_t>(v) << (8 * c);
      }
      result[y * tw + x] = pixel;
    }
  }
  return result;
}

bool PngSize(const unsigned char* data, std::size_t size, PictureSize& out) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature, then the IHDR chunk: length, type, width, height (big-endian).
  if (!data || size < 24)
    return false;
  for (int i = 0; i < 8; ++i) {
    if (data[i] != kSignature[i])
      return false;
  }
  if (data[12] != 'I' || data[13] != 'H' || data[14] != 'D' || data[15] != 'R')
    return false;
  auto be32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) << 24 |
           static_cast<std::uint32_t>(data[at + 1]) << 16 |
           static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
  };
  // Width sits at bytes 16 to 19 and height at 20 to 23, which is why at least 24 bytes are
  // required.
  const std::uint32_t width = be32(16), height = be32(20);
  // Anything above 0x7FFFFFFF is refused so that both fit an int.
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
    return false;
  out = {static_cast<int>(width), static_cast<int>(height)};
  return true;
}
