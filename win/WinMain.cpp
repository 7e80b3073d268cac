// The program's entry point. Built as an object library (norvane_winmain) and
// linked into the executable itself: from a static library the linker would
// not pick it up, since the C runtime asks for WinMain only after the
// program's libraries have been searched.
#include "win/WinApp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return AfxWinMain();
}
