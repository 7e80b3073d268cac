/*
 * Checks that AfxBeginThread starts the routine with the pointer it is given, sets the requested
 * priority before the thread runs, honours CREATE_SUSPENDED, and returns a KernelHandle that the
 * test uses to wait for the thread and read its exit code.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "win/Thread.h"

namespace {

// Atomic because the worker thread writes it while the test thread reads it.
std::atomic<int> g_seen{0};

UINT RecordParameter(LPVOID parameter) {
  g_seen = *static_cast<int*>(parameter);
  return 7;
}

TEST(Thread, RunsTheRoutineWithItsParameterAtThePriorityAsked) {
  int value = 5;
  KernelHandle thread =
      AfxBeginThread(&RecordParameter, &value, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_TRUE(thread);
  EXPECT_EQ(::GetThreadPriority(thread.get()), THREAD_PRIORITY_BELOW_NORMAL);
  EXPECT_EQ(g_seen.load(), 0);  // still suspended, as asked
  ::ResumeThread(thread.get());
  ASSERT_EQ(::WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  ::GetExitCodeThread(thread.get(), &exitCode);
  EXPECT_EQ(exitCode, 7u);
  EXPECT_EQ(g_seen.load(), 5);
}

}  // namespace
