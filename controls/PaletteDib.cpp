/*
 * Keeps a bitmap as one calloc'd block laid out as header, palette and pixel rows, with a copy of
 * the header, the row stride and the palette count held beside it for the size queries. CreateDib
 * sizes and zeroes the block; SetPaletteColor, BlendPalette and writes through GetBits then fill
 * it, and CopyFrom rebuilds a same-sized block and copies it byte for byte. Each of CreateDib,
 * CopyFrom, ResetToEmpty and the destructor frees any earlier block first.
 */
#include "controls/PaletteDib.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t kHeaderSize = 40;
static_assert(sizeof(BITMAPINFOHEADER) == kHeaderSize, "the block starts with a 40-byte header");

// The depth in use for a requested bit count, and its palette size.
void ChooseDepth(std::uint16_t requested, std::uint16_t& depth, std::uint16_t& paletteCount) {
  // A count up to 1 becomes 1 bit, 2 to 4 become 4, 5 to 8 become 8, and anything larger is stored
  // as 24-bit colour with no palette; a request for 16 bits, for example, gets 24.
  if (requested <= 1) {
    depth = 1;
    paletteCount = 2;
  } else if (requested <= 4) {
    depth = 4;
    paletteCount = 16;
  } else if (requested <= 8) {
    depth = 8;
    paletteCount = 256;
  } else {
    depth = 24;
    paletteCount = 0;
  }
}

}  // namespace

CPaletteDib::CPaletteDib() : m_block(nullptr), m_header(), m_rowStride(0), m_paletteCount(0) {
  ResetToEmpty();
}

CPaletteDib::~CPaletteDib() {
  Release();
}

void CPaletteDib::Release() {
  std::free(m_block);
  m_block = nullptr;
}

void CPaletteDib::ResetToEmpty() {
  Release();
  std::memset(&m_header, 0, sizeof(m_header));
  m_header.biSize = kHeaderSize;
  m_rowStride = 0;
  m_paletteCount = 0;
}

BITMAPINFO* CPaletteDib::CreateDib(std::int32_t width, std::int32_t height,
                                   std::uint16_t bitsPerPixel) {
  Release();
  if (width < 0 || height < 0) {
    ResetToEmpty();
    return nullptr;
  }
  std::uint16_t depth = 0;
  std::uint16_t paletteCount = 0;
  ChooseDepth(bitsPerPixel, depth, paletteCount);

  // Sized in 64 bits so that a block too large for the 32-bit header fields is
  // refused instead of wrapping round to a small block.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * depth + 31) / 32 * 4;
  // Rows are padded to whole 32-bit words: 10 pixels at 8 bits take (80 + 31) / 32 * 4 = 12 bytes,
  // and at 1 bit (10 + 31) / 32 * 4 = 4 bytes.
  const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(height);
  // For a 10 by 1 image at 8 bits: 40 + 4 * 256 + 12 = 1076 bytes.
  const std::uint64_t total = kHeaderSize + 4ull * paletteCount + imageSize;
  if (total > 0xFFFFFFFFull || total > static_cast<std::uint64_t>(SIZE_MAX)) {
    ResetToEmpty();
    return nullptr;
  }

  m_paletteCount = paletteCount;
  m_rowStride = static_cast<std::uint32_t>(stride);
  std::memset(&m_header, 0, sizeof(m_header));
  m_header.biSize = kHeaderSize;
  m_header.biWidth = width;
  m_header.biHeight = height;
  m_header.biPlanes = 1;
  m_header.biBitCount = depth;
  m_header.biCompression = 0;  // BI_RGB
  m_header.biSizeImage = static_cast<std::uint32_t>(imageSize);

  // Zeroed, so that row padding and unused entries never carry stale memory.
  m_block = static_cast<std::uint8_t*>(std::calloc(1, static_cast<std::size_t>(total)));
  if (m_block == nullptr)
    return nullptr;
  std::memcpy(m_block, &m_header, kHeaderSize);
  return reinterpret_cast<BITMAPINFO*>(m_block);
}

std::uint8_t* CPaletteDib::GetBits() const {
  if (m_block == nullptr)
    return nullptr;
  BITMAPINFOHEADER blockHeader;
  std::memcpy(&blockHeader, m_block, kHeaderSize);
  // The pixels follow the header and the palette: offset 40 + 1024 = 1064 at 8 bits, 40 at 24
  // bits.
  return m_block + blockHeader.biSize + static_cast<std::uint32_t>(GetPaletteSize());
}

void CPaletteDib::SetPaletteColor(std::uint32_t index, std::uint8_t red, std::uint8_t green,
                                  std::uint8_t blue) {
  if (m_block == nullptr || m_paletteCount == 0 || index >= m_paletteCount)
    return;
  // Entries start right after the 40-byte header, four bytes each, stored blue, green, red, then a
  // zero byte.
  std::uint8_t* entry = m_block + kHeaderSize + 4u * index;
  entry[0] = blue;
  entry[1] = green;
  entry[2] = red;
  entry[3] = 0;
}

void CPaletteDib::BlendPalette(ColorRef colour, std::int32_t percent) {
  if (m_block == nullptr || m_paletteCount == 0)
    return;
  // 64-bit intermediates: identical results for 0..100 percent, and no
  // overflow for any other value.
  const std::int64_t keep = 100 - static_cast<std::int64_t>(percent);
  const std::int64_t target[3] = {BlueOf(colour), GreenOf(colour), RedOf(colour)};
  std::uint8_t* entry = m_block + kHeaderSize;
  for (std::uint32_t i = 0; i < m_paletteCount; ++i, entry += 4) {
    for (int c = 0; c < 3; ++c) {
      // Each channel is weighted alike: an entry of 200 moved 20 percent towards 100 becomes (200
      // * 80 + 100 * 20) / 100 = 180.
      entry[c] = static_cast<std::uint8_t>((entry[c] * keep + target[c] * percent) / 100);
    }
  }
}

void CPaletteDib::CopyFrom(const CPaletteDib& source) {
  if (&source == this)
    return;
  if (source.m_block == nullptr) {
    ResetToEmpty();
    return;
  }
  // The source's bit count is already one of 1, 4, 8 or 24, so CreateDib picks the same depth and
  // palette and the new block has exactly the source's total size.
  if (CreateDib(source.m_header.biWidth, source.m_header.biHeight, source.m_header.biBitCount) ==
      nullptr)
    return;
  std::memcpy(m_block, source.m_block, GetTotalSize());
}

BOOL CPaletteDib::IsValid() const {
  return m_block != nullptr ? 1 : 0;
}

std::int32_t CPaletteDib::GetPaletteSize() const {
  return 4 * static_cast<std::int32_t>(m_paletteCount);
}

std::uint32_t CPaletteDib::GetTotalSize() const {
  // The same three parts CreateDib summed for the block's size, read from the header copy.
  return m_header.biSize + static_cast<std::uint32_t>(GetPaletteSize()) + m_header.biSizeImage;
}

std::int32_t CPaletteDib::GetWidth() const {
  return m_header.biWidth;
}

std::int32_t CPaletteDib::GetHeight() const {
  return m_header.biHeight;
}

std::uint32_t CPaletteDib::GetRowStride() const {
  return m_rowStride;
}
