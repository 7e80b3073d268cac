/*
 * Brackets one WM_PAINT with BeginPaint and EndPaint, sharing m_ps between them.
 */
#include "win/PaintDc.h"

#include "win/Wnd.h"

CPaintDC::CPaintDC(CWnd* window) : m_window(window->GetSafeHwnd()) {
  m_hDC = ::BeginPaint(m_window, &m_ps);
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_window, &m_ps);
}
