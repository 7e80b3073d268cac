/*
 * Each member replaces or drops the one owned font through the counted GdiObject, so any earlier
 * font is deleted and uncounted first; results tell whether a font is held afterwards.
 */
#include "win/Font.h"

BOOL CFont::CreateFontA(int height, int width, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                        BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                        const char* faceName) {
  m_font.reset(::CreateFontA(height, width, escapement, orientation, weight, italic, underline,
                             strikeOut, charSet, outPrecision, clipPrecision, quality,
                             pitchAndFamily, faceName));
  return m_font ? TRUE : FALSE;
}

BOOL CFont::CreateFontIndirectA(const LOGFONTA* logFont) {
  // A null LOGFONT still empties the object, deleting any font held before.
  m_font.reset(logFont ? ::CreateFontIndirectA(logFont) : nullptr);
  return m_font ? TRUE : FALSE;
}

BOOL CFont::Attach(HFONT font) {
  m_font.reset(font);
  return m_font ? TRUE : FALSE;
}

BOOL CFont::DeleteObject() {
  const BOOL held = m_font ? TRUE : FALSE;
  m_font.reset();
  return held;
}
