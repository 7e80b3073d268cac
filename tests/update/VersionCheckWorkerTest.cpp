// The worker as the main dialog starts it: StartVersionCheck with a shared
// announcer, a real window to post to and a real server on 127.0.0.1:80.
#include <gtest/gtest.h>

#include <memory>

#include "tests/update/TestHttpServer.h"
#include "update/VersionAnnouncer.h"
#include "update/VersionCheck.h"

namespace {

constexpr DWORD kWorkerLimitMs = 60000;

class VersionCheckWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_window, nullptr);
    m_announcer = std::make_shared<VersionAnnouncer>(m_window);
  }
  void TearDown() override {
    if (m_announcer)
      m_announcer->Detach();
    if (m_window != nullptr)
      DestroyWindow(m_window);
  }

  // Pumps the queue like the dialog would until the announcement arrives.
  bool WaitForAnnouncement(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.hwnd == m_window && msg.message == WM_VERSION_ANNOUNCED)
          return true;
        DispatchMessageA(&msg);
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return false;
  }

  // The worker holds the only other share of the announcer until it ends.
  bool WaitForWorkerEnd(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (m_announcer.use_count() > 1) {
      if (GetTickCount() - start > timeoutMs)
        return false;
      Sleep(20);
    }
    return true;
  }

  int Posted() {
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, m_window, WM_VERSION_ANNOUNCED, WM_VERSION_ANNOUNCED, PM_REMOVE)) {
      ++count;
    }
    return count;
  }

  // The server heard exactly one request, and it came from this process.
  static void ExpectOneOwnRequest(TestHttpServer& server) {
    const auto senders = server.Senders();
    EXPECT_EQ(senders.size(), 1u);
    for (DWORD sender : senders)
      EXPECT_EQ(sender, GetCurrentProcessId());
  }

  HWND m_window = nullptr;
  std::shared_ptr<VersionAnnouncer> m_announcer;
};

TEST_F(VersionCheckWorkerTest, AnnouncesANewerVersion) {
  TestHttpServer server(TestHttpServer::Response("200 OK", "<p>Norvane<version>3.1</version></p>"));
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(StartVersionCheck(m_announcer));
  ASSERT_TRUE(WaitForAnnouncement(kWorkerLimitMs));
  EXPECT_EQ(m_announcer->Take(), "New Version 3.1 is Available, Download Now");
  EXPECT_TRUE(WaitForWorkerEnd(kWorkerLimitMs));
  ExpectOneOwnRequest(server);
}

TEST_F(VersionCheckWorkerTest, StaysSilentForTheSameVersion) {
  TestHttpServer server(TestHttpServer::Response("200 OK", "<p>Norvane<version>3.0</version></p>"));
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(StartVersionCheck(m_announcer));
  ASSERT_TRUE(WaitForWorkerEnd(kWorkerLimitMs));
  ExpectOneOwnRequest(server);
  EXPECT_EQ(Posted(), 0);
  EXPECT_EQ(m_announcer->Take(), "");
}

TEST_F(VersionCheckWorkerTest, StaysSilentWithoutServer) {
  RefusingPort refusing;
  ASSERT_TRUE(refusing.Held());
  ASSERT_TRUE(StartVersionCheck(m_announcer));
  ASSERT_TRUE(WaitForWorkerEnd(kWorkerLimitMs));
  EXPECT_EQ(Posted(), 0);
  EXPECT_EQ(m_announcer->Take(), "");
}

TEST_F(VersionCheckWorkerTest, DropsAnAnnouncementFoundAfterDetach) {
  TestHttpServer server(TestHttpServer::Response("200 OK", "<p>Norvane<version>3.1</version></p>"),
                        /*answerAtOnce=*/false);
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(StartVersionCheck(m_announcer));
  ASSERT_TRUE(server.WaitForRequest(kWorkerLimitMs));
  // The dialog begins to close while the worker still waits for the answer.
  m_announcer->Detach();
  server.Release();
  ASSERT_TRUE(server.WaitForAnswered(kWorkerLimitMs));
  ASSERT_TRUE(WaitForWorkerEnd(kWorkerLimitMs));
  EXPECT_EQ(Posted(), 0);
  EXPECT_EQ(m_announcer->Take(), "");
}

TEST_F(VersionCheckWorkerTest, OutlivesTheDialogSafely) {
  TestHttpServer server(TestHttpServer::Response("200 OK", "<p>Norvane<version>3.1</version></p>"),
                        /*answerAtOnce=*/false);
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(StartVersionCheck(m_announcer));
  ASSERT_TRUE(server.WaitForRequest(kWorkerLimitMs));
  // The dialog detaches, destroys its window and drops its share, as on close.
  std::weak_ptr<VersionAnnouncer> watch = m_announcer;
  m_announcer->Detach();
  DestroyWindow(m_window);
  m_window = nullptr;
  m_announcer.reset();
  EXPECT_FALSE(watch.expired());  // the waiting worker keeps it alive
  server.Release();
  ASSERT_TRUE(server.WaitForAnswered(kWorkerLimitMs));
  const DWORD start = GetTickCount();
  while (!watch.expired() && GetTickCount() - start < kWorkerLimitMs)
    Sleep(20);
  EXPECT_TRUE(watch.expired());
}

TEST(StartVersionCheck, RefusesAMissingAnnouncer) {
  EXPECT_FALSE(StartVersionCheck(nullptr));
}

}  // namespace
