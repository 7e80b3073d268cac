#include <windows.h>

#include "controls/PaletteDib.h"

BOOL CPaletteDib::DrawAt(HDC dc, int x, int y) const {
  if (m_block == nullptr || dc == nullptr)
    return FALSE;
  // COLORONCOLOR stays set on the context; it matters only if a later call stretches.
  SetStretchBltMode(dc, COLORONCOLOR);
  // DIB_RGB_COLORS: the palette holds colours, not indices into a logical palette.
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(m_header.biWidth),
                    static_cast<DWORD>(m_header.biHeight), 0, 0, 0,
                    static_cast<UINT>(m_header.biHeight), GetBits(),
                    reinterpret_cast<const BITMAPINFO*>(m_block), DIB_RGB_COLORS);
  return TRUE;
}
