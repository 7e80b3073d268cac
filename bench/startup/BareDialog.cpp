// The baseline of the start-up benchmark: a plain modal dialog with the main
// window's size, template font and manifest, and nothing of Norvane's own.
// Built twice: as bare-dialog with its own one-button template 102, and as
// template-dialog with Norvane's resources, where template 102 is the main
// window's own with all its controls.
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
