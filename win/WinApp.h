#pragma once
// CWinApp: the one application object. The program defines exactly one, as a
// global; the layer's WinMain (WinMain.cpp, linked into the program) finds it,
// prepares the common controls and runs InitInstance once. If InitInstance
// returns FALSE the program ends there; otherwise Run pumps messages until
// WM_QUIT.

#include "win/Win32.h"

class CWnd;

class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int Run();
  virtual int ExitInstance() { return 0; }

  CWnd* m_pMainWnd = nullptr;  // the main window, for owners of dialogs; not owned
};

// The application object, or null if the program defines none.
CWinApp* AfxGetApp();

// Version 6 common controls (with the manifest): standard and Win95 classes, tooltips included.
BOOL InitCommonControlsForLayer();

// The body of WinMain: prepares the common controls, runs InitInstance and,
// if it returns TRUE, Run. Returns the process exit code.
int AfxWinMain();
