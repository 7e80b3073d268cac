// The real Norvane.exe against a real server on 127.0.0.1:80: what its
// version link (control 1012 of the main window) shows, and that a request
// left waiting never holds up the program's exit.
// Winsock's header must come before <windows.h>.
#include "tests/update/TestHttpServer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/NorvaneProcess.h"
#include "tests/e2e/WindowProbe.h"

namespace {

constexpr int kVersionLinkId = 1012;
constexpr DWORD kRequestLimitMs = 30000;
// Time the program gets to show an announcement once the answer is out, before
// an empty link counts as silence.
constexpr DWORD kSettleMs = 1500;
constexpr DWORD kExitLimitMs = 8000;

std::string VersionLink(const NorvaneProcess& norvane) {
  return probe::ControlText(norvane.MainWindow(), kVersionLinkId);
}

TEST(VersionLink, AnnouncesANewerVersion) {
  TestHttpServer server(TestHttpServer::Response(
      "200 OK",
      "<products><product><name>Norvane</name><version>3.1</version></product></products>"));
  ASSERT_TRUE(server.Start());
  NorvaneProcess norvane;
  ASSERT_TRUE(norvane.Start());
  const std::string expected = "New Version 3.1 is Available, Download Now";
  EXPECT_TRUE(probe::WaitFor([&] { return VersionLink(norvane) == expected; }, kRequestLimitMs))
      << "link reads \"" << VersionLink(norvane) << "\"";
  EXPECT_TRUE(probe::IsControlVisible(norvane.MainWindow(), kVersionLinkId));
  EXPECT_FALSE(server.Requests().empty());
  EXPECT_TRUE(norvane.Close());
}

TEST(VersionLink, StaysEmptyForTheSameVersion) {
  TestHttpServer server(TestHttpServer::Response(
      "200 OK",
      "<products><product><name>Norvane</name><version>3.0</version></product></products>"));
  ASSERT_TRUE(server.Start());
  NorvaneProcess norvane;
  ASSERT_TRUE(norvane.Start());
  ASSERT_TRUE(server.WaitForAnswered(kRequestLimitMs));
  Sleep(kSettleMs);
  probe::Sync(norvane.MainWindow());
  EXPECT_EQ(VersionLink(norvane), "");
  EXPECT_TRUE(norvane.Close());
}

TEST(VersionLink, StaysEmptyWithoutServer) {
  RefusingPort refusing;
  ASSERT_TRUE(refusing.Held());
  NorvaneProcess norvane;
  ASSERT_TRUE(norvane.Start());
  Sleep(2 * kSettleMs);
  probe::Sync(norvane.MainWindow());
  EXPECT_EQ(VersionLink(norvane), "");
  EXPECT_TRUE(norvane.IsRunning());
  EXPECT_TRUE(norvane.Close());
}

TEST(VersionLink, ClosingWhileTheRequestWaitsEndsTheProgram) {
  TestHttpServer server(TestHttpServer::Response("200 OK", "Norvane<version>3.1</version>"),
                        /*answerAtOnce=*/false);
  ASSERT_TRUE(server.Start());
  NorvaneProcess norvane;
  ASSERT_TRUE(norvane.Start());
  ASSERT_TRUE(server.WaitForRequest(kRequestLimitMs));
  // The close box, while the worker still waits for the answer.
  PostMessageA(norvane.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(probe::WaitFor([&] { return !norvane.IsRunning(); }, kExitLimitMs))
      << "Norvane still running " << kExitLimitMs << " ms after its window was closed";
  EXPECT_TRUE(norvane.Close()) << "Norvane did not end cleanly with exit code 0";
}

// The answer arrives only after the window has begun to close: nothing may
// reach the window and the program still ends normally.
TEST(VersionLink, AnswerAfterCloseIsDropped) {
  TestHttpServer server(TestHttpServer::Response("200 OK", "Norvane<version>3.1</version>"),
                        /*answerAtOnce=*/false);
  ASSERT_TRUE(server.Start());
  NorvaneProcess norvane;
  ASSERT_TRUE(norvane.Start());
  ASSERT_TRUE(server.WaitForRequest(kRequestLimitMs));
  PostMessageA(norvane.MainWindow(), WM_CLOSE, 0, 0);
  server.Release();
  EXPECT_TRUE(probe::WaitFor([&] { return !norvane.IsRunning(); }, kExitLimitMs));
  EXPECT_TRUE(norvane.Close());
}

}  // namespace
