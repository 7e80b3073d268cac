#pragma once
// The main window's and About dialog's pictures and fixed-size fonts at the
// screen's DPI. At 96 DPI (or less) everything stays as the resources and the
// code give it; above, each picture is made for its control's size at that
// DPI from the stored sources (res/art/README.md) and each font height grows
// with the DPI.

#include "controls/PictureScale.h"
#include "win/Handles.h"
#include "win/Win32.h"

class DialogScale {
 public:
  // 96 DPI with the base units the pictures were drawn for: nothing scales.
  DialogScale() = default;
  // Reads the screen's DPI and the dialog's base units.
  explicit DialogScale(HWND dialog);

  int Dpi() const { return m_dpi; }
  // Whether the pictures are made for this DPI (above 96), not taken as stored.
  bool ScalesPictures() const { return m_dpi > kDesignDpi; }
  // A font height given in pixels at 96 DPI.
  int FontHeight(int height96) const { return ScaleFontHeight(height96, m_dpi); }
  // An icon of the window's at this scale, a new handle; null at 96 DPI or
  // for an icon that has no stored sources (the caller then loads the resource).
  HICON LoadIcon(int number) const;
  // Shows the picture in a picture static (SS_BITMAP) at the given size and
  // returns the bitmap, which must outlive the control.
  GdiObject<HBITMAP> ShowBitmap(HWND control, int number, PictureSize size) const;
  // The same at the size the picture grows to with the dialog.
  GdiObject<HBITMAP> ShowBitmap(HWND control, int number) const;
  // Shows the icon in a picture static (SS_ICON); the icon must outlive the control.
  IconHandle ShowIcon(HWND control, int number) const;

 private:
  int m_dpi = kDesignDpi;
  PictureSize m_baseUnits{kDesignBaseX, kDesignBaseY};
};

// The first child of the dialog whose static type (SS_TYPEMASK) is the one given.
HWND FindPictureStatic(HWND dialog, unsigned type);
