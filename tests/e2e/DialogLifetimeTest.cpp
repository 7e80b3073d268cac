// Opens and closes the About dialog and the main dialog many times inside
// this process and checks that the window layer's count of live GDI and USER
// objects (fonts, bitmaps, icons, DCs, tooltips) comes back to where it was:
// no opening leaves anything behind. Each modal run is ended by a timer, as
// a user would end it with Esc.

#include <gtest/gtest.h>

#include "resource.h"
#include "ui/AboutDlg.h"
#include "ui/HalberdDlg.h"
#include "win/GuiObjectCount.h"
#include "win/WinApp.h"

namespace {

// The count while the last dialog was open: shows that the dialogs' objects are counted at all.
long g_liveWhileOpen = 0;

// Ends the modal dialog of this thread once it has been shown and painted.
void CALLBACK CancelActiveDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND active = GetActiveWindow();
  if (active) {
    UpdateWindow(active);
    g_liveWhileOpen = LiveGuiObjects();
    PostMessageA(active, WM_COMMAND, IDCANCEL, 0);
  }
  KillTimer(nullptr, timer);
}

template <class Dialog>
INT_PTR RunOnce() {
  SetTimer(nullptr, 0, 150, CancelActiveDialog);
  Dialog dialog;
  return dialog.DoModal();
}

class DialogLifetimeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitCommonControlsForLayer(); }
};

}  // namespace

TEST_F(DialogLifetimeTest, AboutDialogLeavesNoObjectsBehind) {
  // The first opening may load what lives for the whole process.
  ASSERT_EQ(RunOnce<CAboutDlg>(), IDCANCEL);
  const long before = LiveGuiObjects();
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(RunOnce<CAboutDlg>(), IDCANCEL) << "opening " << i;
  EXPECT_GT(g_liveWhileOpen, before)
      << "the title font at least is counted while the dialog is open";
  EXPECT_EQ(LiveGuiObjects(), before);
}

TEST_F(DialogLifetimeTest, MainDialogLeavesNoObjectsBehind) {
  ASSERT_EQ(RunOnce<CHalberdDlg>(), IDCANCEL);
  const long before = LiveGuiObjects();
  for (int i = 0; i < 6; ++i)
    ASSERT_EQ(RunOnce<CHalberdDlg>(), IDCANCEL) << "opening " << i;
  EXPECT_GT(g_liveWhileOpen, before)
      << "fonts, icons and tooltips are counted while the dialog is open";
  EXPECT_EQ(LiveGuiObjects(), before);
}
