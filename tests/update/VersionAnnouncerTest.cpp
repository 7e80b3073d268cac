// The hand-off from the worker to the main dialog, with a real window and
// its real message queue.
#include "update/VersionAnnouncer.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A message-only window stands in for the dialog: posting to it fills the
// queue of the thread that created it, just like the dialog's.
class AnnouncerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_window, nullptr);
  }
  void TearDown() override {
    if (m_window != nullptr)
      DestroyWindow(m_window);
  }

  // Counts and removes the messages of kind `message` waiting for the window.
  int TakePosted(UINT message = WM_VERSION_ANNOUNCED) {
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, m_window, message, message, PM_REMOVE))
      ++count;
    return count;
  }

  HWND m_window = nullptr;
};

TEST_F(AnnouncerTest, OfferPostsOnceAndTakeHandsTheTextOver) {
  VersionAnnouncer announcer(m_window);
  EXPECT_TRUE(announcer.Offer("New Version 3.1 is Available, Download Now"));
  EXPECT_EQ(TakePosted(), 1);
  EXPECT_EQ(announcer.Take(), "New Version 3.1 is Available, Download Now");
  EXPECT_EQ(announcer.Take(), "");
}

TEST_F(AnnouncerTest, OfferFromWorkerThreadReachesTheWindowsQueue) {
  VersionAnnouncer announcer(m_window);
  bool offered = false;
  std::thread worker(
      [&] { offered = announcer.Offer("New Version 2.9 is Available, Download Now"); });
  worker.join();
  EXPECT_TRUE(offered);
  EXPECT_EQ(TakePosted(), 1);
  EXPECT_EQ(announcer.Take(), "New Version 2.9 is Available, Download Now");
}

TEST_F(AnnouncerTest, OfferAfterDetachIsDroppedAndNothingPosted) {
  VersionAnnouncer announcer(m_window);
  announcer.Detach();
  bool offered = true;
  std::thread worker(
      [&] { offered = announcer.Offer("New Version 3.1 is Available, Download Now"); });
  worker.join();
  EXPECT_FALSE(offered);
  EXPECT_EQ(TakePosted(), 0);
  EXPECT_EQ(announcer.Take(), "");
}

TEST_F(AnnouncerTest, DetachDropsAnAnnouncementNotYetTaken) {
  VersionAnnouncer announcer(m_window);
  ASSERT_TRUE(announcer.Offer("New Version 3.1 is Available, Download Now"));
  announcer.Detach();
  // The message may still be queued; the closing dialog then finds nothing.
  EXPECT_EQ(announcer.Take(), "");
}

TEST_F(AnnouncerTest, PostsTheChosenMessage) {
  const UINT message = WM_APP + 42;
  VersionAnnouncer announcer(m_window, message);
  EXPECT_TRUE(announcer.Offer("text"));
  EXPECT_EQ(TakePosted(WM_VERSION_ANNOUNCED), 0);
  EXPECT_EQ(TakePosted(message), 1);
}

TEST_F(AnnouncerTest, OfferToAWindowAlreadyGoneFails) {
  VersionAnnouncer announcer(m_window);
  DestroyWindow(m_window);
  m_window = nullptr;
  EXPECT_FALSE(announcer.Offer("New Version 3.1 is Available, Download Now"));
  EXPECT_EQ(announcer.Take(), "");
}

TEST_F(AnnouncerTest, NullOfferIsRefused) {
  VersionAnnouncer announcer(m_window);
  EXPECT_FALSE(announcer.Offer(nullptr));
  EXPECT_EQ(TakePosted(), 0);
}

}  // namespace
