#include "tests/e2e/Screenshot.h"

#include <cstdio>
#include <vector>

std::string SaveWindowScreenshot(HWND window, const std::string& directory, const char* name) {
  // The client area: without a window manager Wine draws no frame, and the
  // frame's rectangle would show whatever lies behind it.
  RECT rect{};
  POINT origin{0, 0};
  if (!GetClientRect(window, &rect) || !ClientToScreen(window, &origin))
    return "";
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  OffsetRect(&rect, origin.x, origin.y);
  if (width <= 0 || height <= 0)
    return "";
  CreateDirectoryA(directory.c_str(), nullptr);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  info.bmiHeader.biSizeImage = stride * static_cast<DWORD>(height);

  // The screen's pixels: another process's window cannot be asked to print
  // itself under Wine, but the screen can be read.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (memory && bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != 0;
    GdiFlush();
    SelectObject(memory, old);
  }
  std::string path = directory + "\\" + name + ".bmp";
  bool written = false;
  if (copied) {
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + info.bmiHeader.biSizeImage;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
      written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                std::fwrite(bits, info.bmiHeader.biSizeImage, 1, out) == 1;
      written = std::fclose(out) == 0 && written;
    }
  }
  if (bitmap)
    DeleteObject(bitmap);
  if (memory)
    DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return written ? path : "";
}
