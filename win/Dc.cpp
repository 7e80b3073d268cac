/*
 * Draws filled rectangles and one-pixel frames on the borrowed DC without brushes, restoring its
 * background colour.
 */
#include "win/Dc.h"

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
  // ExtTextOut with ETO_OPAQUE fills with the background colour and needs no brush.
  const COLORREF old = ::SetBkColor(m_hDC, color);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
  const int x = rect.left, y = rect.top;
  const int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
  // For rect {0,0,10,5}: top covers x 0 to 8, left covers y 0 to 3, right is column 9 at full
  // height, bottom is row 4 at full width.
  FillSolidRect(RECT{x, y, x + cx - 1, y + 1}, topLeft);
  FillSolidRect(RECT{x, y, x + 1, y + cy - 1}, topLeft);
  FillSolidRect(RECT{x + cx - 1, y, x + cx, y + cy}, bottomRight);
  FillSolidRect(RECT{x, y + cy - 1, x + cx, y + cy}, bottomRight);
}
