#pragma once
// CPaintDC: BeginPaint in the constructor, EndPaint in the destructor. Use it
// only while handling WM_PAINT of the window it is given.

#include "win/Dc.h"
#include "win/Win32.h"

class CWnd;

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  PAINTSTRUCT m_ps{};

 private:
  HWND m_window;
};
