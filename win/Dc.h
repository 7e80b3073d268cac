#pragma once
// CDC: a borrowing view of a device context. It never deletes or releases the
// DC; the owner (a paint, a MemoryDc, a WindowDc) does.

#include "win/Win32.h"

class CDC {
 public:
  CDC() = default;
  explicit CDC(HDC dc) : m_hDC(dc) {}
  static CDC FromHandle(HDC dc) { return CDC(dc); }

  HDC GetSafeHdc() const { return m_hDC; }

  COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  // Selects object and returns the one it replaces; prefer SelectGuard for owned objects.
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  void FillSolidRect(const RECT& rect, COLORREF color);
  // One-pixel frame inside rect: top and left in topLeft, bottom and right in bottomRight.
  void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
  int DrawText(const char* text, int length, RECT* rect, UINT format) {
    return ::DrawTextA(m_hDC, text, length, rect, format);
  }
  BOOL BitBlt(int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
              DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, source, sourceX, sourceY, rop);
  }

 protected:
  HDC m_hDC = nullptr;
};
