/*
 * Produces the DPI-scaled pictures on Windows. ScaledPicturePixels reads the size of each stored
 * PNG source from its resource bytes, lets ChooseSource pick one, decodes only that one through
 * the imaging component and shrinks it with AreaAverage; MakeScaledBitmap and MakeScaledIcon turn
 * the result into a 24-bit bitmap or an icon with a mask. COM is loaded, initialised and torn down
 * by a PngDecoder that lives for one decode. ScreenDpi and DialogBaseUnits supply the inputs the
 * sizing functions take.
 */
#include "controls/ScaledPicture.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>

#include "win/Handles.h"
#include "win/Resources.h"
#include "win/SystemLibrary.h"

namespace {

// The imaging factory's class and the pixel format asked for, spelt out so
// that nothing links against the imaging or COM libraries.
const CLSID kImagingFactory = {
    0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
const IID kImagingFactoryInterface = {
    0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};
const GUID kPremultipliedBgra = {
    0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x10}};

// Releases a COM interface pointer when it goes out of scope.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (m_p)
      m_p->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T* operator->() const { return m_p; }
  T* get() const { return m_p; }
  // Hands out the slot for a COM out-parameter without releasing what it holds, so it suits only
  // an empty pointer, as in every use here.
  T** out() { return &m_p; }

 private:
  T* m_p = nullptr;
};

// The resource's bytes, which live as long as the module.
bool SourceBytes(int resource, const unsigned char*& data, DWORD& size) {
  HMODULE module = ResourceModule();
  HRSRC found =
      ::FindResourceA(module, MAKEINTRESOURCEA(resource), MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (!found)
    return false;
  HGLOBAL loaded = ::LoadResource(module, found);
  data = loaded ? static_cast<const unsigned char*>(::LockResource(loaded)) : nullptr;
  size = ::SizeofResource(module, found);
  // Fails when the bytes could not be locked or the resource is empty.
  return data != nullptr && size > 0;
}

// COM for this thread and the imaging factory, for as long as it lives; the
// COM library is loaded here, not imported, so that only this path ever loads it.
class PngDecoder {
 public:
  PngDecoder() {
    m_ole = LoadSystemLibrary("ole32.dll");
    if (!m_ole)
      return;
    decltype(&::CoInitializeEx) initialize = nullptr;
    decltype(&::CoCreateInstance) create = nullptr;
    FindFunction(m_ole, "CoInitializeEx", initialize);
    FindFunction(m_ole, "CoCreateInstance", create);
    // Any missing entry point leaves the factory null, so Decode then returns false without
    // touching COM.
    FindFunction(m_ole, "CoUninitialize", m_uninitialize);
    if (!initialize || !create || !m_uninitialize)
      return;
    // S_FALSE: already initialised on this thread, which still wants its own uninitialise.
    const HRESULT init = initialize(nullptr, COINIT_APARTMENTTHREADED);
    // Any other result leaves m_initialized false, so the destructor does not uninitialise a
    // thread this object did not initialise.
    m_initialized = init == S_OK || init == S_FALSE;
    create(kImagingFactory, nullptr, CLSCTX_INPROC_SERVER, kImagingFactoryInterface,
           reinterpret_cast<void**>(m_factory.out()));
  }
  ~PngDecoder() {
    if (m_factory.get()) {
      // The factory is released by hand before CoUninitialize, since COM objects must go before
      // COM does; clearing the slot keeps the ComPtr destructor from releasing it a second time.
      m_factory->Release();
      *m_factory.out() = nullptr;
    }
    if (m_initialized)
      m_uninitialize();
    if (m_ole)
      ::FreeLibrary(m_ole);
  }
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;

  // Premultiplied BGRA pixels of the PNG bytes.
  bool Decode(const unsigned char* data, DWORD size, std::vector<std::uint32_t>& pixels,
              PictureSize& pictureSize) {
    if (!m_factory.get())
      return false;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    // Each step runs only if the one before succeeded, by the short-circuit of ||; only the first
    // frame is taken.
    if (FAILED(m_factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), size)) ||
        FAILED(m_factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                  WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) ||
        FAILED(m_factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), kPremultipliedBgra, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 16384 ||
        height > 16384)
      return false;
    // With both sides at most 16384, the byte count width * height * 4 given to CopyPixels is at
    // most 1073741824 and fits a UINT.
    pixels.assign(static_cast<size_t>(width) * height, 0);
    // A stride of width * 4 bytes brings the rows back top first with no padding, as AreaAverage
    // expects.
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                     reinterpret_cast<BYTE*>(pixels.data()))))
      return false;
    pictureSize = {static_cast<int>(width), static_cast<int>(height)};
    return true;
  }

 private:
  HMODULE m_ole = nullptr;
  decltype(&::CoUninitialize) m_uninitialize = nullptr;
  bool m_initialized = false;
  ComPtr<IWICImagingFactory> m_factory;
};

BITMAPINFO TopDownInfo(PictureSize size, WORD bitCount) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.width;
  // A negative height makes the rows run top first, the order AreaAverage produces.
  info.bmiHeader.biHeight = -size.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitCount;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

int ScreenDpi() {
  WindowDc screen(nullptr);
  // Falls back to 96 when no screen context is available.
  return screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : kDesignDpi;
}

PictureSize DialogBaseUnits(HWND dialog) {
  // MapDialogRect turns 4 horizontal and 8 vertical dialog units into pixels, which are exactly
  // the base units; on failure the design values 6 x 13 stand in.
  RECT units{0, 0, 4, 8};
  if (!::MapDialogRect(dialog, &units))
    return {kDesignBaseX, kDesignBaseY};
  return {units.right, units.bottom};
}

std::vector<std::uint32_t> ScaledPicturePixels(int picture, PictureSize target) {
  // The sources' sizes come from their headers, before anything is decoded.
  std::vector<PictureSize> sizes;
  std::vector<int> resources;
  for (int percent : kStoredPercents) {
    const unsigned char* data = nullptr;
    DWORD size = 0;
    PictureSize stored{};
    const int resource = StoredSourceResource(picture, percent);
    if (SourceBytes(resource, data, size) && PngSize(data, size, stored)) {
      sizes.push_back(stored);
      // sizes and resources grow together, so ChooseSource's index into sizes picks the same entry
      // of resources.
      resources.push_back(resource);
    }
  }
  const int chosen = ChooseSource(sizes, target);
  if (chosen < 0)
    return {};
  const unsigned char* data = nullptr;
  DWORD size = 0;
  SourceBytes(resources[static_cast<size_t>(chosen)], data, size);
  // The decoder, and with it COM, is set up only once a source has been chosen.
  PngDecoder decoder;
  std::vector<std::uint32_t> pixels;
  PictureSize decoded{};
  if (!decoder.Decode(data, size, pixels, decoded))
    return {};
  return AreaAverage(pixels, decoded, target);
}

HBITMAP MakeScaledBitmap(int picture, PictureSize target) {
  const std::vector<std::uint32_t> pixels = ScaledPicturePixels(picture, target);
  if (pixels.empty())
    return nullptr;
  // 24 bits: an opaque picture, and a static control shows such a bitmap as
  // it is (it may copy one with an alpha channel).
  BITMAPINFO info = TopDownInfo(target, 24);
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap)
      ::DeleteObject(bitmap);
    return nullptr;
  }
  // Rows of 24-bit pixels are padded to a multiple of four bytes: 22 pixels take 66 bytes, padded
  // to 68.
  const size_t stride = (static_cast<size_t>(target.width) * 3 + 3) & ~static_cast<size_t>(3);
  auto* out = static_cast<unsigned char*>(bits);
  for (int y = 0; y < target.height; ++y) {
    unsigned char* row = out + stride * static_cast<size_t>(y);
    for (int x = 0; x < target.width; ++x) {
      const std::uint32_t p = pixels[static_cast<size_t>(y) * target.width + x];
      // The low three bytes, blue, green and red of the premultiplied BGRA pixel, go into the
      // bitmap; the alpha byte is dropped.
      row[x * 3] = static_cast<unsigned char>(p);
      row[x * 3 + 1] = static_cast<unsigned char>(p >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(p >> 16);
    }
  }
  ::GdiFlush();
  return bitmap;
}

HICON MakeScaledIcon(int picture, PictureSize target) {
  std::vector<std::uint32_t> pixels = ScaledPicturePixels(picture, target);
  if (pixels.empty())
    return nullptr;
  // An icon's colour bitmap holds straight (not premultiplied) alpha; the
  // mask marks the fully transparent pixels, as in an icon file.
  const size_t maskStride = ((static_cast<size_t>(target.width) + 15) / 16) * 2;
  std::vector<unsigned char> mask(maskStride * static_cast<size_t>(target.height), 0);
  for (int y = 0; y < target.height; ++y) {
    for (int x = 0; x < target.width; ++x) {
      std::uint32_t& p = pixels[static_cast<size_t>(y) * target.width + x];
      const std::uint32_t a = p >> 24;
      if (a == 0) {
        // A fully transparent pixel gets all channels zero and its mask bit set; bit 0x80 is the
        // leftmost pixel of each byte, so x = 9 sets 0x40 in byte 1.
        p = 0;
        mask[maskStride * static_cast<size_t>(y) + static_cast<size_t>(x / 8)] |=
            static_cast<unsigned char>(0x80 >> (x % 8));
      } else if (a < 255) {
        std::uint32_t straight = a << 24;
        for (int c = 0; c < 3; ++c) {
          const std::uint32_t v = (p >> (8 * c)) & 0xFF;
          // Undoes the premultiplication with rounding: alpha 128 and a stored 64 give (16320 +
          // 64) / 128 = 128, capped at 255; fully opaque pixels are left as they are.
          straight |= std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) << (8 * c);
        }
        p = straight;
      }
    }
  }
  BITMAPINFO info = TopDownInfo(target, 32);
  void* bits = nullptr;
  GdiObject<HBITMAP> colour(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  GdiObject<HBITMAP> maskBitmap(::CreateBitmap(target.width, target.height, 1, 1, mask.data()));
  // On a failure the guards delete whichever bitmaps were created.
  if (!colour || !bits || !maskBitmap)
    return nullptr;
  std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
  ::GdiFlush();
  ICONINFO iconInfo{};
  iconInfo.fIcon = TRUE;  // the hot spot is the centre
  iconInfo.hbmMask = maskBitmap.get();
  iconInfo.hbmColor = colour.get();
  // CreateIconIndirect builds the icon from copies of the two bitmaps, so the guards may delete
  // them when this returns.
  return ::CreateIconIndirect(&iconInfo);
}
