#pragma once
// CBitmap: an owning GDI bitmap.

#include "win/Handles.h"
#include "win/Win32.h"

class CBitmap {
 public:
  CBitmap() = default;
  CBitmap(CBitmap&&) = default;
  CBitmap& operator=(CBitmap&&) = default;

  // A width x height bitmap compatible with dc. TRUE if made.
  BOOL CreateCompatibleBitmap(HDC dc, int width, int height);
  BOOL Attach(HBITMAP bitmap);
  HBITMAP Detach() { return m_bitmap.release(); }
  BOOL DeleteObject();

  HBITMAP GetSafeHandle() const { return m_bitmap.get(); }

 private:
  GdiObject<HBITMAP> m_bitmap;
};
