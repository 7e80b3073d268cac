// The Block/Unblock command of the real main dialog, in this process, with
// running out of memory forced at each allocation the command makes, one
// after the other: the first run fails the first allocation after the click,
// the next run the second, and so on, until a run gets through without
// meeting its failure. A button click on the real dialog starts every run.
//
// Whatever allocation fails, the command must end like any other: the
// failure message (or, once the file has been changed, the success message
// with the new state on screen), the file exactly as before or exactly as a
// clean run leaves it, and the read-only attribute back once the box closes.
//
// This program replaces the global operator new, so it runs on its own.

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <thread>

#include "SiteHost.h"
#include "hosts/BlockSection.h"
#include "hosts/OutcomeMessages.h"
#include "resource.h"
#include "tests/e2e/HostsFileFixture.h"
#include "tests/e2e/WindowProbe.h"
#include "ui/HalberdDlg.h"
#include "win/WinApp.h"

namespace {

// The thread whose allocations may fail (the one running the dialog), and how
// many of its allocations still go through before one fails; -1: none fails.
std::atomic<DWORD> g_failingThread{0};
std::atomic<long> g_allocationsLeft{-1};
std::atomic<bool> g_failureHappened{false};

// Set when the dialog's command for control 1 returns.
HANDLE g_commandDone = nullptr;
HWND g_dialog = nullptr;
long g_failAt = -1;

}  // namespace

void* operator new(std::size_t size) {
  if (g_allocationsLeft.load() >= 0 && GetCurrentThreadId() == g_failingThread.load() &&
      g_allocationsLeft.fetch_sub(1) == 0) {
    g_failureHappened = true;
    throw std::bad_alloc();
  }
  if (void* block = HeapAlloc(GetProcessHeap(), 0, size ? size : 1))
    return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  if (block)
    HeapFree(GetProcessHeap(), 0, block);
}

void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

namespace {

bool IsToggleCommand(UINT message, WPARAM wParam) {
  return message == WM_COMMAND && LOWORD(wParam) == IDC_TOGGLE_BUTTON &&
         HIWORD(wParam) == BN_CLICKED;
}

// The countdown starts as the dialog receives the command, so only the
// command's own allocations are counted.
LRESULT CALLBACK BeforeMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->hwnd == g_dialog && IsToggleCommand(call->message, call->wParam))
    g_allocationsLeft = g_failAt;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && call->hwnd == g_dialog && IsToggleCommand(call->message, call->wParam))
    SetEvent(g_commandDone);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// It stops when the outcome's message box is being created: what follows is
// the box's own loop, not the command.
LRESULT CALLBACK OnWindowCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_dialog != nullptr) {
    char className[16] = "";
    GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof className);
    if (lstrcmpA(className, "#32770") == 0)
      g_allocationsLeft = -1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK FindTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  g_dialog = FindWindowA("#32770", NORVANE_MAIN_CAPTION);
}

// What one click showed.
struct Outcome {
  bool clicked = false;
  std::string message;  // the message box's text, or empty when none appeared
  bool commandEnded = false;
  std::string caption;  // the toggle button's caption once the command has ended
  bool blockedLabelShown = false;
  bool unblockedLabelShown = false;
};

// The driver, on a thread of its own while the dialog runs: clicks the
// button, reads and closes the message box, then ends the dialog.
Outcome Drive() {
  Outcome outcome;
  if (!probe::WaitFor([] { return g_dialog != nullptr && IsWindowVisible(g_dialog); }, 20000))
    return outcome;
  HWND dialog = g_dialog;
  outcome.clicked = PostMessageA(GetDlgItem(dialog, IDC_TOGGLE_BUTTON), BM_CLICK, 0, 0) != FALSE;
  HWND box = nullptr;
  probe::WaitFor(
      [&] {
        box = probe::FindOwnedDialog(dialog, nullptr);
        return box != nullptr || WaitForSingleObject(g_commandDone, 0) == WAIT_OBJECT_0;
      },
      20000);
  if (box) {
    outcome.message = probe::ControlText(box, 0xFFFF);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  outcome.commandEnded = WaitForSingleObject(g_commandDone, 20000) == WAIT_OBJECT_0;
  outcome.caption = probe::ControlText(dialog, IDC_TOGGLE_BUTTON);
  outcome.blockedLabelShown = IsWindowVisible(GetDlgItem(dialog, IDC_BLOCKED_LABEL)) != FALSE;
  outcome.unblockedLabelShown = IsWindowVisible(GetDlgItem(dialog, IDC_UNBLOCKED_LABEL)) != FALSE;
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  return outcome;
}

struct Direction {
  const char* name;
  bool startBlocked;
  const char* failedText;
  const char* succeededText;
};

void PrintTo(const Direction& direction, std::ostream* out) {
  *out << direction.name;
}

const Direction kDirections[] = {
    {"Block", false, kBlockFailedText, kBlockSucceededText},
    {"Unblock", true, kUnblockFailedText, kUnblockSucceededText},
};

constexpr const char* kBlockCaption = "Block ALL Ads";
constexpr const char* kUnblockCaption = "Unblock ALL Ads";
// Far more than the command allocates; reaching it means the countdown never ends.
constexpr long kMostAllocations = 2000;

class CommandFailureTest : public HostsFileFixture,
                           public ::testing::WithParamInterface<Direction> {
 protected:
  static void SetUpTestSuite() { InitCommonControlsForLayer(); }

  void SetUp() override {
    HostsFileFixture::SetUp();
    g_commandDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_failingThread = GetCurrentThreadId();
    const DWORD thread = GetCurrentThreadId();
    m_hooks[0] = SetWindowsHookExA(WH_CALLWNDPROC, BeforeMessage, nullptr, thread);
    m_hooks[1] = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, thread);
    m_hooks[2] = SetWindowsHookExA(WH_CBT, OnWindowCreation, nullptr, thread);
    for (HHOOK hook : m_hooks)
      ASSERT_NE(hook, nullptr);
  }

  void TearDown() override {
    for (HHOOK hook : m_hooks) {
      if (hook)
        UnhookWindowsHookEx(hook);
    }
    g_allocationsLeft = -1;
    CloseHandle(g_commandDone);
    HostsFileFixture::TearDown();
  }

  std::string StartBytes() const {
    std::string bytes = "127.0.0.1 localhost\r\n::1 localhost\r\n";
    if (GetParam().startBlocked)
      bytes += BuildBlockSection(LineEnds::CrLf);
    return bytes;
  }

  // One run of the dialog on a read-only hosts file holding StartBytes(),
  // with the allocation failAt (counted from 0) of the command failing.
  Outcome RunOnce(long failAt) {
    WriteHosts(StartBytes());
    SetHostsReadOnly(true);
    g_failAt = failAt;
    g_failureHappened = false;
    g_allocationsLeft = -1;
    ResetEvent(g_commandDone);
    g_dialog = nullptr;

    Outcome outcome;
    std::thread driver([&] { outcome = Drive(); });
    {
      CHalberdDlg dialog;
      // The hooks and the driver need the window as soon as it exists.
      const UINT_PTR timer = SetTimer(nullptr, 0, 1, FindTheDialog);
      dialog.DoModal();
      KillTimer(nullptr, timer);
    }
    driver.join();
    g_allocationsLeft = -1;
    return outcome;
  }

  HHOOK m_hooks[3] = {};
};

TEST_P(CommandFailureTest, EveryFailedAllocationEndsInAMessageAndRestoresReadOnly) {
  const Direction& direction = GetParam();
  const std::string before = StartBytes();
  const std::string captionBefore = direction.startBlocked ? kUnblockCaption : kBlockCaption;
  const std::string captionAfter = direction.startBlocked ? kBlockCaption : kUnblockCaption;

  // A clean run first: the bytes a successful command leaves.
  const Outcome clean = RunOnce(-1);
  ASSERT_TRUE(clean.clicked && clean.commandEnded);
  ASSERT_EQ(clean.message, direction.succeededText);
  const std::string after = ReadHosts();
  ASSERT_NE(after, before);
  EXPECT_TRUE(HostsIsReadOnly());

  long failures = 0;
  long failAt = 0;
  for (; failAt < kMostAllocations; ++failAt) {
    SCOPED_TRACE("allocation " + std::to_string(failAt) + " of the command fails");
    const Outcome outcome = RunOnce(failAt);
    ASSERT_TRUE(outcome.clicked);
    ASSERT_TRUE(outcome.commandEnded) << "the command never returned";
    const bool failed = g_failureHappened;
    const std::string bytes = ReadHosts();
    // Back after every outcome, once the box has closed.
    EXPECT_TRUE(HostsIsReadOnly());
    if (outcome.message == direction.failedText) {
      EXPECT_TRUE(failed);
      ++failures;
      EXPECT_TRUE(bytes == before) << "a failed command changed the file";
      EXPECT_EQ(outcome.caption, captionBefore);
      EXPECT_EQ(outcome.blockedLabelShown, direction.startBlocked);
      EXPECT_EQ(outcome.unblockedLabelShown, !direction.startBlocked);
    } else {
      // The file changed before the failure: the success, and the new state on screen.
      ASSERT_EQ(outcome.message, direction.succeededText) << "no outcome message was shown";
      EXPECT_TRUE(bytes == after) << "a successful command left other bytes than a clean run";
      EXPECT_EQ(outcome.caption, captionAfter);
      EXPECT_EQ(outcome.blockedLabelShown, !direction.startBlocked);
      EXPECT_EQ(outcome.unblockedLabelShown, direction.startBlocked);
    }
    if (HasFatalFailure() || !failed)
      break;  // the command made fewer allocations than this: every one has failed once
  }
  EXPECT_LT(failAt, kMostAllocations);
  // The sweep reached into the file operations, not only the display.
  EXPECT_GT(failures, 0);
  std::printf(
      "[          ] %ld allocations of the command failed in turn, %ld of them before "
      "the file changed\n",
      failAt, failures);
}

INSTANTIATE_TEST_SUITE_P(Directions, CommandFailureTest, ::testing::ValuesIn(kDirections),
                         [](const ::testing::TestParamInfo<Direction>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
