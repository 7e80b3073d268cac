// The hand-off from the worker to the main dialog, with a real window and
// its real message queue.
#include "update/VersionAnnouncer.h"

#include <gtest/gtest.h>

#include <string>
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

// The worker holds back until the first paint: released by the paint, by a
// detach (a window closed before it painted), or by the time limit; an
// announcer not asked to wait never holds it.
struct FirstPaintCase {
  const char* name;
  bool waitForPaint;
  void (*release)(VersionAnnouncer&);  // run on the UI side once the worker waits; may be null
  bool waitsForTheLimit;
};

void PrintTo(const FirstPaintCase& c, std::ostream* os) {
  *os << c.name;
}

class FirstPaintTest : public AnnouncerTest,
                       public ::testing::WithParamInterface<FirstPaintCase> {};

TEST_P(FirstPaintTest, WorkerGoesOnWhenReleased) {
  const FirstPaintCase& c = GetParam();
  VersionAnnouncer announcer(m_window, WM_VERSION_ANNOUNCED, c.waitForPaint);
  constexpr DWORD kLimitMs = 1500;
  HANDLE returned = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD waitedMs = 0;
  std::thread worker([&] {
    const DWORD start = GetTickCount();
    announcer.WaitForFirstPaint(kLimitMs);
    waitedMs = GetTickCount() - start;
    SetEvent(returned);
  });
  if (c.release) {
    // Still held while nothing has happened.
    EXPECT_EQ(WaitForSingleObject(returned, 200), static_cast<DWORD>(WAIT_TIMEOUT));
    c.release(announcer);
  }
  EXPECT_EQ(WaitForSingleObject(returned, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  worker.join();
  CloseHandle(returned);
  if (c.waitsForTheLimit)
    EXPECT_GE(waitedMs + 50, kLimitMs);  // tick granularity
  else
    EXPECT_LT(waitedMs, kLimitMs);
}

const FirstPaintCase kFirstPaintCases[] = {
    {"NotAskedToWait", false, nullptr, false},
    {"ReleasedByThePaint", true, [](VersionAnnouncer& a) { a.FirstPaintDone(); }, false},
    {"ReleasedByDetach", true, [](VersionAnnouncer& a) { a.Detach(); }, false},
    {"NoPaintWithinTheLimit", true, nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FirstPaintTest, ::testing::ValuesIn(kFirstPaintCases),
                         [](const ::testing::TestParamInfo<FirstPaintCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
