#include "controls/ShadedBackground.h"

#include "controls/Shade.h"

void PaintShadedBackground(HDC paintDc, CPaletteDib& dib, int style, int width, int height) {
  FillShade(dib, style, width, height);
  // Without a picture (size refused or memory short) the copy would paint an
  // uninitialised bitmap; the erased background is the better sight.
  if (!dib.IsValid())
    return;
  HDC memoryDc = CreateCompatibleDC(paintDc);
  if (memoryDc == nullptr)
    return;
  // Compatible with the paint context: a fresh memory context holds only a
  // monochrome 1x1 bitmap, and a bitmap made from it would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(paintDc, width, height);
  if (bitmap == nullptr) {
    DeleteDC(memoryDc);
    return;
  }
  HGDIOBJ previous = SelectObject(memoryDc, bitmap);
  dib.DrawAt(memoryDc, 0, 0);
  BitBlt(paintDc, 0, 0, width, height, memoryDc, 0, 0, SRCCOPY);
  SelectObject(memoryDc, previous);
  DeleteObject(bitmap);
  DeleteDC(memoryDc);
}
