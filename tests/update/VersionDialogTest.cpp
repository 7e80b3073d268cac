// The update check of the real main dialog, run in this process against a
// real server on 127.0.0.1:80, where the test can stop the dialog at the
// moment it closes: the answer is sent then, the worker runs to its end, and
// nothing may have been posted to the closing window or shown in it.
// Winsock's header must come before <windows.h>.
#include "tests/update/TestHttpServer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "SiteHost.h"
#include "resource.h"
#include "tests/update/CheckWitness.h"
#include "ui/HalberdDlg.h"
#include "update/VersionAnnouncer.h"
#include "win/WinApp.h"

namespace {

constexpr DWORD kLimitMs = 30000;

// What the test saw while the dialog was being hidden on its way out.
struct AtClose {
  bool reached = false;
  bool answered = false;
  bool checkDone = false;
  bool posted = false;
  std::string versionLink;
};

TestHttpServer* g_server = nullptr;
VersionCheckDone* g_done = nullptr;
HWND g_dialog = nullptr;
AtClose g_atClose;

// Runs on the dialog's thread as the closing dialog has just been hidden:
// its Cancel has run, its window still exists. The held answer goes out now
// and the worker is let run to its end before the dialog may go on.
LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && g_dialog != nullptr && call->hwnd == g_dialog &&
      call->message == WM_WINDOWPOSCHANGED && !g_atClose.reached) {
    const auto* position = reinterpret_cast<const WINDOWPOS*>(call->lParam);
    if (position->flags & SWP_HIDEWINDOW) {
      g_atClose.reached = true;
      g_server->Release();
      g_atClose.answered = g_server->WaitForAnswered(kLimitMs);
      g_atClose.checkDone = g_done->Wait(kLimitMs);
      MSG message;
      g_atClose.posted = PeekMessageA(&message, g_dialog, WM_VERSION_ANNOUNCED,
                                      WM_VERSION_ANNOUNCED, PM_NOREMOVE) != FALSE;
      char text[1024] = "";
      GetDlgItemTextA(g_dialog, IDC_VERSION_LINK, text, sizeof text);
      g_atClose.versionLink = text;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK FindTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  g_dialog = FindWindowA("#32770", NORVANE_MAIN_CAPTION);
}

TEST(VersionDialog, AnswerAfterCloseIsNeitherPostedNorShown) {
  InitCommonControlsForLayer();
  TestHttpServer server(TestHttpServer::Response("200 OK", "Norvane<version>3.1</version>"),
                        /*answerAtOnce=*/false);
  ASSERT_TRUE(server.Start());
  VersionCheckDone done(GetCurrentProcessId());
  ASSERT_TRUE(done.Created());
  g_server = &server;
  g_done = &done;
  g_dialog = nullptr;
  g_atClose = AtClose{};
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);

  // The user closes the window while the check waits for its answer.
  bool requested = false;
  std::thread user([&] {
    const DWORD start = GetTickCount();
    while (g_dialog == nullptr && GetTickCount() - start < kLimitMs)
      Sleep(10);
    requested = server.WaitForRequest(kLimitMs);
    PostMessageA(g_dialog, WM_CLOSE, 0, 0);
  });
  {
    CHalberdDlg dialog;
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, FindTheDialog);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
  }
  user.join();
  UnhookWindowsHookEx(hook);

  ASSERT_TRUE(requested) << "the check never reached the server";
  ASSERT_TRUE(g_atClose.reached) << "the dialog was never hidden on its way out";
  EXPECT_TRUE(g_atClose.answered) << "the answer was not sent after the window closed";
  EXPECT_TRUE(g_atClose.checkDone) << "the check did not run to its end";
  EXPECT_FALSE(g_atClose.posted) << "the announcement was posted to the closing window";
  EXPECT_EQ(g_atClose.versionLink, "");
  const auto senders = server.Senders();
  EXPECT_EQ(senders.size(), 1u);
  for (DWORD sender : senders)
    EXPECT_EQ(sender, GetCurrentProcessId());
}

}  // namespace
