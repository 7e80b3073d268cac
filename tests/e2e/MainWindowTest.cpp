// End-to-end tests of the main window: Norvane.exe runs in the test prefix
// against the prefix's own hosts file, and this driver reads its controls,
// clicks the Block/Unblock button, reads and closes the message boxes, and
// checks the hosts file afterwards.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "hosts/BlockSection.h"
#include "hosts/OutcomeMessages.h"
#include "resource.h"
#include "tests/e2e/HostsFileFixture.h"
#include "tests/e2e/NorvaneProcess.h"
#include "tests/e2e/Pixels.h"
#include "tests/e2e/ProgramUnderTest.h"
#include "tests/e2e/Screenshot.h"
#include "tests/e2e/WindowProbe.h"

namespace {

const std::string kUserHosts = "127.0.0.1 localhost\r\n::1 localhost\r\n# the user's own line\r\n";

struct Outcome {
  std::string caption;
  std::string text;
  std::string icon;
};

class MainWindowTest : public HostsFileFixture {
 protected:
  void TearDown() override {
    if (m_norvane.IsRunning()) {
      EXPECT_TRUE(m_norvane.Close()) << "Norvane did not end cleanly";
    }
    HostsFileFixture::TearDown();
  }

  HWND StartNorvane() {
    EXPECT_TRUE(m_norvane.Start()) << "no main window \"" << probe::ProgramMainCaption() << "\"";
    return m_norvane.MainWindow();
  }

  // What the window shows for one state, and the controls that must stay hidden.
  void ExpectShows(bool blocked) {
    HWND main = m_norvane.MainWindow();
    ASSERT_TRUE(main);
    EXPECT_EQ(probe::IsControlVisible(main, IDC_BLOCKED_LABEL), blocked);
    EXPECT_EQ(probe::IsControlVisible(main, IDC_UNBLOCKED_LABEL), !blocked);
    EXPECT_EQ(probe::ControlText(main, IDC_TOGGLE_BUTTON),
              blocked ? "Unblock ALL Ads" : "Block ALL Ads");
    EXPECT_EQ(probe::ControlText(main, IDC_BLOCKED_LABEL), "BLOCKED");
    EXPECT_EQ(probe::ControlText(main, IDC_UNBLOCKED_LABEL), "UNBLOCKED");
    for (int hidden : {IDC_CLOSE_BUTTON, IDC_HIDDEN_BUTTON, IDC_HELP_LINK}) {
      EXPECT_FALSE(probe::IsControlVisible(main, hidden))
          << "control " << hidden << " became visible";
    }
  }

  // Clicks Block/Unblock and returns the message box it opens (null if none).
  HWND ClickToggle() {
    HWND main = m_norvane.MainWindow();
    EXPECT_TRUE(probe::PostClick(main, IDC_TOGGLE_BUTTON));
    HWND box = probe::WaitForOwnedDialog(main, nullptr, 20000);
    EXPECT_TRUE(box) << "no message box after the click";
    return box;
  }

  static Outcome ReadBox(HWND box) {
    return {probe::WindowText(box), probe::ControlText(box, 0xFFFF),
            probe::MessageBoxIconKind(box)};
  }

  // Presses OK and waits until the command handler has finished.
  void CloseBox(HWND box) {
    ASSERT_TRUE(probe::PostClick(box, IDOK));
    ASSERT_TRUE(probe::WaitFor([&] { return !IsWindow(box); }, 10000))
        << "message box did not close";
    ASSERT_TRUE(probe::Sync(m_norvane.MainWindow()));
  }

  // One whole command: click, read the box, close it.
  Outcome Toggle() {
    HWND box = ClickToggle();
    if (!box)
      return {};
    Outcome outcome = ReadBox(box);
    CloseBox(box);
    return outcome;
  }

  static std::string ScreenshotDir() { return probe::WinePath(NORVANE_SCREENSHOT_DIR); }
  void Screenshot(const char* name) {
    const std::string path = SaveWindowScreenshot(m_norvane.MainWindow(), ScreenshotDir(), name);
    EXPECT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
  }

  NorvaneProcess m_norvane;
};

void ExpectOutcome(const Outcome& outcome, const char* text, const char* icon) {
  EXPECT_EQ(outcome.caption, "Norvane");
  EXPECT_EQ(outcome.text, text);
  EXPECT_EQ(outcome.icon, icon);
}

const std::string& Section() {
  static const std::string section = BuildBlockSection(LineEnds::CrLf);
  return section;
}

}  // namespace

TEST_F(MainWindowTest, StartsUnblockedShowsTheLayoutAndBlocks) {
  WriteHosts(kUserHosts);
  HWND main = StartNorvane();
  ASSERT_TRUE(main);
  ExpectShows(false);
  EXPECT_EQ(probe::ControlText(main, IDC_STATUS_CAPTION), "Current Ad Status");
  EXPECT_EQ(probe::ControlText(main, IDC_ABOUT_LINK), "About");
  EXPECT_EQ(probe::ControlText(main, IDC_VERSION_LINK), "");
  EXPECT_EQ(probe::ControlText(main, IDC_TOOLS_LINK),
            "Get 100+ Free Security Tools from Brackwell");
  Screenshot("main-unblocked");

  HWND box = ClickToggle();
  ASSERT_TRUE(box);
  ExpectOutcome(ReadBox(box), kBlockSucceededText, "information");
  // The display changes before the message is shown.
  ExpectShows(true);
  CloseBox(box);

  ExpectShows(true);
  EXPECT_EQ(ReadHosts(), kUserHosts + Section());
  Screenshot("main-blocked");
}

// Windows gives the 343 x 213 unit template a 515 x 346 client at 96 DPI;
// any other size means the dialog font is not the one Windows uses. The
// status caption asks for weight 800, and must look it: it puts clearly more
// ink on the page than the same text in the regular weight.
TEST_F(MainWindowTest, HasWindowsSizeAndABoldStatusCaption) {
  WriteHosts(kUserHosts);
  HWND main = StartNorvane();
  ASSERT_TRUE(main);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(dpi, 96) << "the test prefix runs at 96 DPI";
  RECT client{};
  ASSERT_TRUE(GetClientRect(main, &client));
  EXPECT_EQ(client.right, 515);
  EXPECT_EQ(client.bottom, 346);

  SetCursorPos(0, 0);  // no hover colour, no tooltip over the label
  Sleep(300);          // let it paint
  RECT caption{};
  ASSERT_TRUE(GetWindowRect(GetDlgItem(main, IDC_STATUS_CAPTION), &caption));
  const Pixels shown = ReadScreen(caption);
  const double background = BackgroundLuminance(shown);
  const double ink = Ink(shown, background);
  const int grey = static_cast<int>(background + 0.5);
  auto reference = [&](int weight) {
    HFONT font =
        CreateFontA(21, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, "MS Shell Dlg");
    const Pixels drawn = DrawTextPicture("Current Ad Status", font, RGB(32, 32, 32), grey,
                                         shown.width, shown.height);
    DeleteObject(font);
    return Ink(drawn, grey);
  };
  const double regular = reference(FW_NORMAL), extraBold = reference(FW_EXTRABOLD);
  ASSERT_GT(regular, 0);
  EXPECT_GE(ink / regular, 1.3) << "the caption looks regular";
  EXPECT_NEAR(ink / extraBold, 1.0, 0.2) << "the caption is not the weight-800 face";
}

TEST_F(MainWindowTest, StartsBlockedAndUnblocks) {
  WriteHosts(kUserHosts + Section());
  ASSERT_TRUE(StartNorvane());
  ExpectShows(true);

  ExpectOutcome(Toggle(), kUnblockSucceededText, "information");
  ExpectShows(false);
  // The empty line that blocking put before the start marker stays.
  EXPECT_EQ(ReadHosts(), kUserHosts + "\r\n");
}

TEST_F(MainWindowTest, StartsWithNoHostsFileAndCreatesItByBlocking) {
  RemoveHosts();
  ASSERT_TRUE(StartNorvane());
  ExpectShows(false);

  ExpectOutcome(Toggle(), kBlockSucceededText, "information");
  ExpectShows(true);
  EXPECT_EQ(ReadHosts(), Section());
}

TEST_F(MainWindowTest, ReadOnlyHostsFileIsReadOnlyAgainOnceTheBoxIsClosed) {
  WriteHosts(kUserHosts);
  SetHostsReadOnly(true);
  ASSERT_TRUE(StartNorvane());

  HWND box = ClickToggle();
  ASSERT_TRUE(box);
  ExpectOutcome(ReadBox(box), kBlockSucceededText, "information");
  EXPECT_FALSE(HostsIsReadOnly()) << "the attribute comes back only after the box is closed";
  CloseBox(box);
  EXPECT_TRUE(HostsIsReadOnly());
  EXPECT_EQ(ReadHosts(), kUserHosts + Section());

  ExpectOutcome(Toggle(), kUnblockSucceededText, "information");
  EXPECT_TRUE(HostsIsReadOnly());
  EXPECT_EQ(ReadHosts(), kUserHosts + "\r\n");
}

TEST_F(MainWindowTest, FailedBlockLeavesTheDisplayAndTriesAgain) {
  PutDirectoryAtHostsPath();
  ASSERT_TRUE(StartNorvane());
  ExpectShows(false);

  HWND box = ClickToggle();
  ASSERT_TRUE(box);
  ExpectOutcome(ReadBox(box), kBlockFailedText, "error");
  ExpectShows(false);
  CloseBox(box);
  ExpectShows(false);
  // The caption is the state: the next click tries to block again.
  ExpectOutcome(Toggle(), kBlockFailedText, "error");
  ExpectShows(false);
}

TEST_F(MainWindowTest, FailedUnblockLeavesTheDisplayBlocked) {
  WriteHosts(kUserHosts + Section());
  ASSERT_TRUE(StartNorvane());
  ExpectShows(true);
  // The file disappears behind the program's back.
  PutDirectoryAtHostsPath();

  ExpectOutcome(Toggle(), kUnblockFailedText, "error");
  ExpectShows(true);
}

TEST_F(MainWindowTest, ReadOnlyAttributeComesBackAfterAFailureToo) {
  WriteHosts(kUserHosts);
  SetHostsReadOnly(true);
  ASSERT_TRUE(StartNorvane());
  // Another program holds the file and lets nobody write it.
  HANDLE holder =
      CreateFileA(HostsPath(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);

  const Outcome outcome = Toggle();
  CloseHandle(holder);
  ExpectOutcome(outcome, kBlockFailedText, "error");
  ExpectShows(false);
  EXPECT_TRUE(HostsIsReadOnly());
  EXPECT_EQ(ReadHosts(), kUserHosts);
}

TEST_F(MainWindowTest, CommandThreeAndForeignLinkNotificationsDoNothing) {
  WriteHosts(kUserHosts);
  HWND main = StartNorvane();
  ASSERT_TRUE(main);
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_HIDDEN_BUTTON, BN_CLICKED), 0);
  DWORD_PTR result = 1;
  ASSERT_TRUE(
      SendMessageTimeoutA(main, WM_USER + 101, IDC_TOOLS_LINK, 0, SMTO_ABORTIFHUNG, 5000, &result));
  EXPECT_EQ(result, 0u);
  ASSERT_TRUE(probe::Sync(main));
  EXPECT_EQ(probe::FindOwnedDialog(main, nullptr), nullptr);
  ExpectShows(false);
  EXPECT_EQ(ReadHosts(), kUserHosts);
}

// The tooltip windows are made when the pointer first comes over a control;
// the tip must show all the same when the pointer rests there.
TEST_F(MainWindowTest, ShowsATipWhenThePointerRestsOnAButtonOrALink) {
  WriteHosts(kUserHosts);
  HWND main = StartNorvane();
  ASSERT_TRUE(main);
  const auto visibleTip = [this] {
    return probe::VisibleWindowOf(m_norvane.ProcessId(), "tooltips_class32");
  };
  for (int id : {IDC_TOGGLE_BUTTON, IDC_TOOLS_LINK}) {
    ::SetCursorPos(0, 0);
    ASSERT_TRUE(probe::WaitFor([&] { return !visibleTip(); }, 5000));
    RECT control{};
    ::GetWindowRect(::GetDlgItem(main, id), &control);
    ::SetCursorPos(control.left + 8, (control.top + control.bottom) / 2);
    EXPECT_TRUE(probe::WaitFor([&] { return visibleTip() != nullptr; }, 5000))
        << "no tip over control " << id;
  }
  ::SetCursorPos(0, 0);
}

TEST_F(MainWindowTest, ManyBlockUnblockCycles) {
  WriteHosts(kUserHosts);
  ASSERT_TRUE(StartNorvane());
  const int kCycles = 8;
  std::string expected = kUserHosts;
  for (int cycle = 0; cycle < kCycles && !HasFailure(); ++cycle) {
    ExpectOutcome(Toggle(), kBlockSucceededText, "information");
    ExpectShows(true);
    EXPECT_EQ(ReadHosts(), expected + Section()) << "cycle " << cycle;
    ExpectOutcome(Toggle(), kUnblockSucceededText, "information");
    ExpectShows(false);
    // Each full cycle leaves one more empty line at the end.
    expected += "\r\n";
    EXPECT_EQ(ReadHosts(), expected) << "cycle " << cycle;
  }
}
