#pragma once
// A dialog's WM_PAINT background: the shade of the given style at the client
// size, composed off-screen and copied to the window in one BitBlt.

#include <windows.h>

#include "controls/PaletteDib.h"

// paintDc is the context of the current paint (BeginPaint); width and height
// are the client rectangle's. dib is the dialog's own image, re-made each paint.
void PaintShadedBackground(HDC paintDc, CPaletteDib& dib, int style, int width, int height);
