// A short pass through everything a user does once, meant for the shipped
// program as well as for the test build: start, block, unblock, About,
// close, against the prefix's hosts file. scripts/test.sh runs it on the
// release's Norvane.exe (see ProgramUnderTest.h), whose site host is the
// product's own and unreachable from the tests, so the update check must
// fail without a trace.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "NorvaneVersion.h"
#include "hosts/BlockSection.h"
#include "hosts/OutcomeMessages.h"
#include "resource.h"
#include "tests/e2e/HostsFileFixture.h"
#include "tests/e2e/NorvaneProcess.h"
#include "tests/e2e/ProgramUnderTest.h"
#include "tests/e2e/WindowProbe.h"
#include "tests/update/CheckWitness.h"

namespace {

const std::string kUserHosts = "127.0.0.1 localhost\r\n# the user's own line\r\n";

class ReleasePass : public HostsFileFixture {
 protected:
  void TearDown() override {
    if (m_norvane.IsRunning())
      m_norvane.Close();
    HostsFileFixture::TearDown();
  }

  // Clicks Block/Unblock, returns the text of the message box and closes it.
  std::string Toggle() {
    HWND main = m_norvane.MainWindow();
    EXPECT_TRUE(probe::PostClick(main, IDC_TOGGLE_BUTTON));
    HWND box = probe::WaitForOwnedDialog(main, "Norvane", 20000);
    if (!box)
      return "<no message box>";
    const std::string text = probe::ControlText(box, 0xFFFF);
    probe::PostClick(box, IDOK);
    EXPECT_TRUE(probe::WaitFor([&] { return !IsWindow(box); }, 10000));
    probe::Sync(main);
    return text;
  }

  NorvaneProcess m_norvane;
  std::unique_ptr<VersionCheckDone> m_checkDone;
};

// One string of the version block's US English, Unicode table.
std::string VersionString(const std::string& block, const char* name) {
  const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
  char* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
      !value)
    return "<missing>";
  return value;
}

}  // namespace

TEST(ReleaseVersionBlock, NamesTheProductAndTheProjectVersion) {
  const std::string exe = probe::ProgramPath();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &handle);
  ASSERT_GT(size, 0u) << "no version block in " << exe;
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, size, &block[0]));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof *fixed);
  const DWORD high = MAKELONG(NORVANE_VERSION_MINOR, NORVANE_VERSION_MAJOR);
  const DWORD low = MAKELONG(0, NORVANE_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);

  EXPECT_EQ(VersionString(block, "FileVersion"), NORVANE_VERSION_QUAD);
  EXPECT_EQ(VersionString(block, "ProductVersion"), NORVANE_VERSION_QUAD);
  EXPECT_EQ(VersionString(block, "ProductName"), "Norvane");
  EXPECT_EQ(VersionString(block, "OriginalFilename"), "Norvane.exe");
  EXPECT_EQ(VersionString(block, "CompanyName"), "Brackwell");
}

TEST_F(ReleasePass, StartBlockUnblockAboutClose) {
  WriteHosts(kUserHosts);
  // The update check's done event exists before the program runs.
  ASSERT_TRUE(m_norvane.Start([this](DWORD processId) {
    m_checkDone = std::make_unique<VersionCheckDone>(processId);
  })) << "no main window \""
      << probe::ProgramMainCaption() << "\" from " << probe::ProgramPath();
  ASSERT_TRUE(m_checkDone && m_checkDone->Created());
  HWND main = m_norvane.MainWindow();
  EXPECT_EQ(probe::ControlText(main, IDC_TOGGLE_BUTTON), "Block ALL Ads");
  EXPECT_TRUE(probe::IsControlVisible(main, IDC_UNBLOCKED_LABEL));

  EXPECT_EQ(Toggle(), kBlockSucceededText);
  EXPECT_EQ(ReadHosts(), kUserHosts + BuildBlockSection(LineEnds::CrLf));
  EXPECT_EQ(probe::ControlText(main, IDC_TOGGLE_BUTTON), "Unblock ALL Ads");
  EXPECT_TRUE(probe::IsControlVisible(main, IDC_BLOCKED_LABEL));

  EXPECT_EQ(Toggle(), kUnblockSucceededText);
  EXPECT_EQ(ReadHosts(), kUserHosts + "\r\n");
  EXPECT_EQ(probe::ControlText(main, IDC_TOGGLE_BUTTON), "Block ALL Ads");

  // The update check runs to its end (no server, or a name that does not
  // resolve); the About command posted after it also lets the window handle
  // whatever the check may have posted.
  EXPECT_TRUE(m_checkDone->Wait(30000)) << "the update check did not end";

  PostMessageA(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  HWND about = probe::WaitForOwnedDialog(main, "About Norvane", 10000);
  ASSERT_TRUE(about) << "no About dialog";
  EXPECT_EQ(probe::ControlText(about, IDC_ABOUT_TITLE), NORVANE_ABOUT_TITLE);
  EXPECT_EQ(probe::ControlText(about, IDC_SITE_LINK), probe::ProgramSiteHost());
  PostMessageA(about, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageA(about, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  ASSERT_TRUE(probe::WaitFor([&] { return !IsWindow(about); }, 10000)) << "About stayed open";
  probe::Sync(main);

  // The failed check shows nothing.
  EXPECT_EQ(probe::ControlText(main, IDC_VERSION_LINK), "");
  EXPECT_EQ(probe::FindOwnedDialog(main, nullptr), nullptr);
  EXPECT_TRUE(m_norvane.Close()) << "Norvane did not end by itself with exit code 0";
}
