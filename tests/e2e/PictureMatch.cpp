/*
 * Loads PNG pictures as 32-bit ARGB pixels, rescales them and finds where one picture best appears
 * inside another. ReadPng decodes through WIC into straight BGRA. AreaAverage and Bilinear resize
 * while blending colours premultiplied by alpha, so transparent pixels do not bleed their colour
 * into their neighbours. FindPicture slides the expected picture over the shown one, compares only
 * the expected picture's fully opaque pixels, and skips shown pixels with zero alpha as covered.
 */
#include "tests/e2e/PictureMatch.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Releases the COM interface when the holder leaves scope, so whatever ReadPng's call chain
// created is freed whichever step fails.
template <class Interface>
struct Released {
  Interface* p = nullptr;
  ~Released() {
    if (p)
      p->Release();
  }
};

struct Premultiplied {
  double a, r, g, b;
};

// Example: 0x80FF0000 gives a = 128/255, about 0.502, so alpha becomes 128 and red about 128.0,
// with green and blue 0; alpha is kept on the 0 to 255 scale.
Premultiplied Premultiply(std::uint32_t argb) {
  const double a = (argb >> 24) / 255.0;
  return {a * 255.0, a * ((argb >> 16) & 0xFF), a * ((argb >> 8) & 0xFF), a * (argb & 0xFF)};
}

// Undoes Premultiply with rounding and clamping to 0 to 255; for example {128, 128, 0, 0} gives
// alpha 128 and red 128 * 255 / 128 = 255, which is 0x80FF0000 again, and a fully transparent sum
// becomes 0.
std::uint32_t Straight(const Premultiplied& p) {
  if (p.a <= 0)
    return 0;
  auto channel = [&](double value) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(value * 255.0 / p.a), 0L, 255L));
  };
  const auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(p.a), 0L, 255L));
  return alpha << 24 | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b);
}

}  // namespace

Pixels ReadPng(const std::string& path) {
  Pixels picture;
  // CoInitializeEx also succeeds, with S_FALSE, when COM is already up on this thread, and that
  // call must be balanced too; if it fails, the decode is still tried with COM as it is.
  const bool comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  {
    Released<IWICImagingFactory> factory;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    std::wstring widePath(path.begin(), path.end());
    UINT width = 0, height = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, reinterpret_cast<void**>(&factory.p))) &&
        SUCCEEDED(factory.p->CreateDecoderFromFilename(
            widePath.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, &decoder.p)) &&
        SUCCEEDED(decoder.p->GetFrame(0, &frame.p)) &&
        SUCCEEDED(factory.p->CreateFormatConverter(&converter.p)) &&
        SUCCEEDED(converter.p->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA,
                                          WICBitmapDitherTypeNone, nullptr, 0,
                                          WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter.p->GetSize(&width, &height))) {
      std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
      if (SUCCEEDED(converter.p->CopyPixels(nullptr, width * 4,
                                            static_cast<UINT>(pixels.size() * 4),
                                            reinterpret_cast<BYTE*>(pixels.data())))) {
        picture = {static_cast<int>(width), static_cast<int>(height), std::move(pixels)};
      }
    }
  }
  if (comStarted)
    CoUninitialize();
  return picture;
}

Pixels AreaAverage(const Pixels& source, int width, int height) {
  Pixels result{width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height)};
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0)
    return result;
  // Each target pixel covers a source box of sx by sy pixels; for example, shrinking 10 columns to
  // 4 gives sx = 2.5, so target column 1 covers source x from 2.5 to 5.0.
  const double sx = static_cast<double>(source.width) / width;
  const double sy = static_cast<double>(source.height) / height;
  for (int ty = 0; ty < height; ++ty) {
    const double y0 = ty * sy, y1 = (ty + 1) * sy;
    for (int tx = 0; tx < width; ++tx) {
      const double x0 = tx * sx, x1 = (tx + 1) * sx;
      Premultiplied sum{0, 0, 0, 0};
      double area = 0;
      // Bounding by the source height keeps floating-point rounding of y1 from stepping past the
      // last row.
      for (int y = static_cast<int>(y0); y < std::min<double>(y1, source.height); ++y) {
        const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = static_cast<int>(x0); x < std::min<double>(x1, source.width); ++x) {
          // The weight is the area of overlap; for the box from 2.5 to 5.0, column 2 weighs 0.5
          // and columns 3 and 4 weigh 1 each.
          const double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
          const Premultiplied p = Premultiply(source.At(x, y));
          sum = {sum.a + w * p.a, sum.r + w * p.r, sum.g + w * p.g, sum.b + w * p.b};
          area += w;
        }
      }
      // Dividing by the covered area gives the mean; the area is zero only when no source pixel
      // was visited.
      if (area > 0)
        sum = {sum.a / area, sum.r / area, sum.g / area, sum.b / area};
      result.argb[static_cast<size_t>(ty) * width + tx] = Straight(sum);
    }
  }
  return result;
}

Pixels Bilinear(const Pixels& source, int width, int height) {
  Pixels result{width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height)};
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0)
    return result;
  for (int ty = 0; ty < height; ++ty) {
    // Maps pixel centres and clamps at the border instead of extrapolating; for example, doubling
    // 4 rows to 8 gives, for ty = 0, 0.5 * 4 / 8 - 0.5 = -0.25, which is clamped to 0.
    const double fy =
        std::clamp((ty + 0.5) * source.height / height - 0.5, 0.0, source.height - 1.0);
    // On the last row y1 equals y0, so the pair never reads past the picture.
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, source.height - 1);
    const double wy = fy - y0;
    for (int tx = 0; tx < width; ++tx) {
      const double fx =
          std::clamp((tx + 0.5) * source.width / width - 0.5, 0.0, source.width - 1.0);
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, source.width - 1);
      const double wx = fx - x0;
      const Premultiplied corners[4] = {
          Premultiply(source.At(x0, y0)), Premultiply(source.At(x1, y0)),
          Premultiply(source.At(x0, y1)), Premultiply(source.At(x1, y1))};
      // The four weights sum to 1 for any wx and wy.
      const double weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
      Premultiplied sum{0, 0, 0, 0};
      for (int i = 0; i < 4; ++i) {
        sum = {sum.a + weights[i] * corners[i].a, sum.r + weights[i] * corners[i].r,
               sum.g + weights[i] * corners[i].g, sum.b + weights[i] * corners[i].b};
      }
      result.argb[static_cast<size_t>(ty) * width + tx] = Straight(sum);
    }
  }
  return result;
}

namespace {

// Alpha in bits 24 to 31 is left out; only blue, green and red are compared.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16}) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

bool IsCovered(std::uint32_t shownPixel) {
  return (shownPixel >> 24) == 0;
}

}  // namespace

PictureMatch FindPicture(const Pixels& shown, const Pixels& expected) {
  PictureMatch best;
  if (expected.width <= 0 || expected.height <= 0 || expected.width > shown.width ||
      expected.height > shown.height) {
    return best;
  }
  // Only fully opaque expected pixels are compared, so the result does not depend on whatever
  // background lies behind the expected picture's transparent or antialiased edges.
  std::vector<std::pair<int, int>> opaque;  // offsets into expected
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if ((expected.At(x, y) >> 24) == 255)
        opaque.emplace_back(x, y);
  // found is true once the expected picture fits inside the shown one; with no opaque pixels at
  // all, the default position and difference are returned.
  best.found = true;
  if (opaque.empty())
    return best;
  for (int oy = 0; oy + expected.height <= shown.height; ++oy) {
    for (int ox = 0; ox + expected.width <= shown.width; ++ox) {
      double total = 0;
      int counted = 0;
      // This offset is abandoned once its running total passes the best mean so far times the
      // number of opaque pixels.
      const double giveUp = best.difference * opaque.size();
      for (const auto& [x, y] : opaque) {
        const std::uint32_t pixel = shown.At(ox + x, oy + y);
        if (IsCovered(pixel))
          continue;
        total += LargestChannelDifference(expected.At(x, y), pixel);
        ++counted;
        if (total > giveUp)
          break;
      }
      // An offset where every compared pixel was covered is never chosen.
      if (counted > 0 && total / counted < best.difference) {
        best.difference = total / counted;
        best.x = ox;
        best.y = oy;
      }
    }
  }
  // The winning offset is checked again pixel by pixel: compared counts its uncovered opaque
  // pixels, and strays counts those whose largest channel difference exceeds kStrayDifference.
  int strays = 0;
  for (const auto& [x, y] : opaque) {
    const std::uint32_t pixel = shown.At(best.x + x, best.y + y);
    if (IsCovered(pixel))
      continue;
    ++best.compared;
    if (LargestChannelDifference(expected.At(x, y), pixel) > kStrayDifference)
      ++strays;
  }
  // When nothing could be compared, strayShare is 1.0, the worst possible share.
  best.strayShare = best.compared ? static_cast<double>(strays) / best.compared : 1.0;
  return best;
}
