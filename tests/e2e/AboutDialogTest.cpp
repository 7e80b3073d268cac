// End-to-end tests of the About dialog: opened from the main window's system
// menu (commands 16 to 31) and from its About link, closed with Esc, many
// times over, leaving the main window as it was.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "resource.h"
#include "tests/e2e/HostsFileFixture.h"
#include "tests/e2e/NorvaneProcess.h"
#include "tests/e2e/ProgramUnderTest.h"
#include "tests/e2e/Screenshot.h"
#include "tests/e2e/WindowProbe.h"

namespace {

class AboutDialogTest : public HostsFileFixture {
 protected:
  void SetUp() override {
    HostsFileFixture::SetUp();
    WriteHosts("127.0.0.1 localhost\r\n");
    ASSERT_TRUE(m_norvane.Start());
    m_main = m_norvane.MainWindow();
  }
  void TearDown() override {
    if (m_norvane.IsRunning()) {
      EXPECT_TRUE(m_norvane.Close()) << "Norvane did not end cleanly";
    }
    HostsFileFixture::TearDown();
  }

  // Waits for the About dialog, checks what it shows and that it is modal.
  HWND ExpectAboutOpen() {
    HWND about = probe::WaitForOwnedDialog(m_main, "About Norvane", 10000);
    EXPECT_TRUE(about) << "no About dialog";
    if (!about)
      return nullptr;
    EXPECT_EQ(probe::ControlText(about, IDC_ABOUT_TITLE), "Norvane v3.0");
    EXPECT_EQ(probe::ControlText(about, IDC_SITE_LINK), probe::ProgramSiteHost());
    EXPECT_EQ(probe::ControlText(about, IDC_ABOUT_LICENSE), "License: Freeware");
    EXPECT_FALSE(IsWindowEnabled(m_main)) << "the main window stays usable under the About dialog";
    return about;
  }

  // Esc, as a user presses it: the dialog's own loop turns it into IDCANCEL.
  void CloseWithEscape(HWND about) {
    PostMessageA(about, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(about, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    ASSERT_TRUE(probe::WaitFor([&] { return !IsWindow(about); }, 10000))
        << "Esc did not close About";
    ASSERT_TRUE(probe::Sync(m_main));
    EXPECT_TRUE(IsWindowEnabled(m_main));
    EXPECT_TRUE(probe::IsControlVisible(m_main, IDC_UNBLOCKED_LABEL));
    EXPECT_EQ(probe::ControlText(m_main, IDC_TOGGLE_BUTTON), "Block ALL Ads");
  }

  // A click on the About link, as the mouse gives it.
  void ClickAboutLink() {
    HWND link = GetDlgItem(m_main, IDC_ABOUT_LINK);
    ASSERT_TRUE(link);
    PostMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  }

  NorvaneProcess m_norvane;
  HWND m_main = nullptr;
};

}  // namespace

TEST_F(AboutDialogTest, OpensFromTheSystemMenu) {
  ASSERT_TRUE(m_main);
  PostMessageA(m_main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  HWND about = ExpectAboutOpen();
  ASSERT_TRUE(about);
  // Windows' size for the 233 x 133 unit template at 96 DPI (the test prefix's).
  RECT client{};
  ASSERT_TRUE(GetClientRect(about, &client));
  EXPECT_EQ(client.right, 350);
  EXPECT_EQ(client.bottom, 216);
  Sleep(300);  // let it paint before the picture is taken
  const std::string path =
      SaveWindowScreenshot(about, probe::WinePath(NORVANE_SCREENSHOT_DIR), "about");
  EXPECT_FALSE(path.empty());
  std::printf("screenshot: %s\n", path.c_str());
  CloseWithEscape(about);
}

TEST_F(AboutDialogTest, OpensFromTheLink) {
  ASSERT_TRUE(m_main);
  ClickAboutLink();
  HWND about = ExpectAboutOpen();
  ASSERT_TRUE(about);
  CloseWithEscape(about);
}

TEST_F(AboutDialogTest, OpensAndClosesManyTimesBothWays) {
  ASSERT_TRUE(m_main);
  for (int round = 0; round < 12 && !HasFailure(); ++round) {
    if (round % 3 == 2) {
      ClickAboutLink();
    } else {
      // The low four bits of a system command are the system's: 16 to 31 all mean About.
      PostMessageA(m_main, WM_SYSCOMMAND, IDM_ABOUTBOX + (round % 2 ? 15 : 0), 0);
    }
    HWND about = ExpectAboutOpen();
    ASSERT_TRUE(about) << "round " << round;
    CloseWithEscape(about);
  }
}
