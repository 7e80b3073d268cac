// The baseline of the start-up benchmark: a plain modal dialog with the main
// window's size, template font and manifest, and nothing of Norvane's own.
#include <windows.h>

#include <commctrl.h>

namespace {

INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  // TRUE on WM_INITDIALOG: the dialog manager sets the focus.
  return message == WM_INITDIALOG;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  DialogBoxParamA(instance, MAKEINTRESOURCEA(102), nullptr, BareDialogProc, 0);
  return 0;
}
