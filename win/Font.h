#pragma once
// CFont: an owning font. Holds no font until CreateFontA, CreateFontIndirectA
// or Attach; deletes it on DeleteObject, on the next create, or when destroyed.

#include "win/Handles.h"
#include "win/Win32.h"

class CFont {
 public:
  CFont() = default;
  CFont(CFont&&) = default;
  CFont& operator=(CFont&&) = default;

  // Same arguments as ::CreateFontA. TRUE if a font was made.
  BOOL CreateFontA(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                   BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                   BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* faceName);
  BOOL CreateFontIndirectA(const LOGFONTA* logFont);
  // Takes ownership of font (a null font leaves the object empty). TRUE if it holds a font now.
  BOOL Attach(HFONT font);
  HFONT Detach() { return m_font.release(); }
  BOOL DeleteObject();

  HFONT GetSafeHandle() const { return m_font.get(); }
  operator HFONT() const { return m_font.get(); }  // borrowing, as for SendMessage(WM_SETFONT)

 private:
  GdiObject<HFONT> m_font;
};
