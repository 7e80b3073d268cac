/*
 * Records the application object as it is constructed, then runs it: common controls first, then
 * InitInstance, then the message loop, with ExitInstance giving the exit code.
 */
#include "win/WinApp.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() {
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this)
    g_app = nullptr;
}

int CWinApp::Run() {
  MSG message;
  // Ends on WM_QUIT (0) and also on error (-1).
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  return ExitInstance();
}

CWinApp* AfxGetApp() {
  return g_app;
}

BOOL InitCommonControlsForLayer() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
  return ::InitCommonControlsEx(&controls);
}

int AfxWinMain() {
  InitCommonControlsForLayer();
  CWinApp* app = AfxGetApp();
  if (!app)
    return 1;
  if (!app->InitInstance())
    return app->ExitInstance();
  return app->Run();
}
