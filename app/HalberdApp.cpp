#include "app/HalberdApp.h"

#include "ui/HalberdDlg.h"

// The one application object; the window layer's WinMain finds it.
CHalberdApp theApp;

BOOL CHalberdApp::InitInstance() {
  CHalberdDlg dialog;
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}
