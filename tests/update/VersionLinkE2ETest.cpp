// The real Norvane.exe against a real server on 127.0.0.1:80: what its
// version link (control 1012 of the main window) shows, and that a request
// left waiting never holds up the program's exit.
//
// Nothing here sleeps for a fixed time. A test waits for its request to
// reach the server, then for the check's done event in Norvane (created
// before Norvane runs), and then for the main window to have handled every
// message posted to it before that: it posts the About command behind them
// and waits for the About dialog, which can only open once they are done.
// Winsock's header must come before <windows.h>.
#include "tests/update/TestHttpServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "resource.h"
#include "tests/e2e/NorvaneProcess.h"
#include "tests/e2e/WindowProbe.h"
#include "tests/update/CheckWitness.h"

namespace {

constexpr int kVersionLinkId = 1012;
constexpr DWORD kRequestLimitMs = 30000;
constexpr DWORD kExitLimitMs = 8000;

std::string VersionLinkText(const NorvaneProcess& norvane) {
  return probe::ControlText(norvane.MainWindow(), kVersionLinkId);
}

class VersionLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // The request Norvane makes is fixed, so no other Norvane may make one.
    ASSERT_EQ(CountProcessesNamed("Norvane.exe"), 0) << "another Norvane.exe is running";
  }

  // Starts Norvane with its done event in place before it runs.
  void StartNorvane() {
    ASSERT_TRUE(m_norvane.Start(
        [this](DWORD processId) { m_done = std::make_unique<VersionCheckDone>(processId); }));
    ASSERT_TRUE(m_done && m_done->Created());
  }

  // Returns once the main window has handled everything posted to it so far.
  void DrainPostedMessages() {
    HWND main = m_norvane.MainWindow();
    ASSERT_TRUE(PostMessageA(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0));
    HWND about = probe::WaitForOwnedDialog(main, "About Norvane", 20000);
    ASSERT_NE(about, nullptr) << "the About command posted behind the check was not handled";
    PostMessageA(about, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(probe::WaitFor([&] { return !IsWindow(about); }, 20000));
  }

  void ExpectOnlyNorvaneAsked(TestHttpServer& server) {
    const auto senders = server.Senders();
    EXPECT_EQ(senders.size(), 1u);
    for (DWORD sender : senders)
      EXPECT_EQ(sender, m_norvane.ProcessId()) << "a request came from another process";
  }

  NorvaneProcess m_norvane;
  std::unique_ptr<VersionCheckDone> m_done;
};

TEST_F(VersionLink, AnnouncesANewerVersion) {
  TestHttpServer server(TestHttpServer::Response(
      "200 OK",
      "<products><product><name>Norvane</name><version>3.1</version></product></products>"));
  ASSERT_TRUE(server.Start());
  StartNorvane();
  const std::string expected = "New Version 3.1 is Available, Download Now";
  EXPECT_TRUE(
      probe::WaitFor([&] { return VersionLinkText(m_norvane) == expected; }, kRequestLimitMs))
      << "link reads \"" << VersionLinkText(m_norvane) << "\"";
  EXPECT_TRUE(probe::IsControlVisible(m_norvane.MainWindow(), kVersionLinkId));
  EXPECT_TRUE(m_done->Wait(kRequestLimitMs));
  ExpectOnlyNorvaneAsked(server);
  EXPECT_TRUE(m_norvane.Close());
}

TEST_F(VersionLink, StaysEmptyForTheSameVersion) {
  TestHttpServer server(TestHttpServer::Response(
      "200 OK",
      "<products><product><name>Norvane</name><version>3.0</version></product></products>"));
  ASSERT_TRUE(server.Start());
  StartNorvane();
  ASSERT_TRUE(server.WaitForAnswered(kRequestLimitMs));
  ASSERT_TRUE(m_done->Wait(kRequestLimitMs)) << "the check never ended";
  DrainPostedMessages();
  EXPECT_EQ(VersionLinkText(m_norvane), "");
  ExpectOnlyNorvaneAsked(server);
  EXPECT_TRUE(m_norvane.Close());
}

TEST_F(VersionLink, StaysEmptyWithoutServer) {
  RefusingPort refusing;
  ASSERT_TRUE(refusing.Held());
  StartNorvane();
  // The done event is the evidence that the check ran, and ran to its end.
  ASSERT_TRUE(m_done->Wait(kRequestLimitMs)) << "the check never ended";
  DrainPostedMessages();
  EXPECT_EQ(VersionLinkText(m_norvane), "");
  EXPECT_TRUE(m_norvane.IsRunning());
  EXPECT_TRUE(m_norvane.Close());
}

TEST_F(VersionLink, ClosingWhileTheRequestWaitsEndsTheProgram) {
  TestHttpServer server(TestHttpServer::Response("200 OK", "Norvane<version>3.1</version>"),
                        /*answerAtOnce=*/false);
  ASSERT_TRUE(server.Start());
  StartNorvane();
  ASSERT_TRUE(server.WaitForRequest(kRequestLimitMs));
  // The close box, while the worker still waits for the answer.
  PostMessageA(m_norvane.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(probe::WaitFor([&] { return !m_norvane.IsRunning(); }, kExitLimitMs))
      << "Norvane still running " << kExitLimitMs << " ms after its window was closed";
  EXPECT_FALSE(m_done->Wait(0)) << "the check ended although its answer never came";
  EXPECT_TRUE(m_norvane.Close()) << "Norvane did not end cleanly with exit code 0";
}

// The answer goes out only once the main window is gone: no window appears
// again and the program ends normally. (That nothing is posted to a closing
// window is shown in process, by VersionDialogTest.)
TEST_F(VersionLink, AnswerAfterCloseIsDropped) {
  TestHttpServer server(TestHttpServer::Response("200 OK", "Norvane<version>3.1</version>"),
                        /*answerAtOnce=*/false);
  ASSERT_TRUE(server.Start());
  StartNorvane();
  ASSERT_TRUE(server.WaitForRequest(kRequestLimitMs));
  HWND main = m_norvane.MainWindow();
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(
      probe::WaitFor([&] { return !IsWindow(main) || !IsWindowVisible(main); }, kExitLimitMs));
  server.Release();
  EXPECT_TRUE(server.WaitForAnswered(kRequestLimitMs)) << "the answer was never sent";
  bool windowShown = false;
  EXPECT_TRUE(probe::WaitFor(
      [&] {
        windowShown = windowShown || probe::VisibleWindowOf(m_norvane.ProcessId()) != nullptr;
        return !m_norvane.IsRunning();
      },
      kExitLimitMs));
  EXPECT_FALSE(windowShown) << "a window appeared after the main window had closed";
  EXPECT_TRUE(m_norvane.Close());
}

}  // namespace
