#pragma once

#include <windows.h>

#include <cstdio>
#include <thread>
#include <utility>

// Runs `work` on a thread of its own and waits at most `timeoutMs` for it.
// A call into the network that never returns must not hang the test run, and
// a stuck thread cannot be stopped safely: the test program then ends at once
// with a message, which CTest reports as a failure.
template <typename Work>
void RunWithTimeLimit(const char* what, DWORD timeoutMs, Work&& work) {
  HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread worker([&] {
    work();
    SetEvent(done);
  });
  if (WaitForSingleObject(done, timeoutMs) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "%s did not finish within %lu ms\n", what,
                 static_cast<unsigned long>(timeoutMs));
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
  }
  worker.join();
  CloseHandle(done);
}
