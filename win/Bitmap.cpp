/*
 * Each call replaces the held handle, and TRUE means a bitmap is now held.
 */
#include "win/Bitmap.h"

BOOL CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) {
  m_bitmap.reset(::CreateCompatibleBitmap(dc, width, height));
  return m_bitmap ? TRUE : FALSE;
}

BOOL CBitmap::Attach(HBITMAP bitmap) {
  m_bitmap.reset(bitmap);
  return m_bitmap ? TRUE : FALSE;
}

BOOL CBitmap::DeleteObject() {
  // FALSE when nothing was held.
  const BOOL held = m_bitmap ? TRUE : FALSE;
  m_bitmap.reset();
  return held;
}
