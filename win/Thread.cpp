/*
 * Starts a thread with _beginthreadex, handing the routine and parameter over in a heap block that
 * the new thread copies and frees. The thread is always created suspended so its priority is set
 * first, then resumed unless the caller asked for suspension.
 */
#include "win/Thread.h"

#include <process.h>

namespace {

struct ThreadStart {
  AFX_THREADPROC routine;
  LPVOID parameter;
};

unsigned __stdcall RunThread(void* start) {
  const ThreadStart copy = *static_cast<ThreadStart*>(start);
  // Freed before the routine runs, so the block never outlives start-up.
  delete static_cast<ThreadStart*>(start);
  return copy.routine(copy.parameter);
}

}  // namespace

KernelHandle AfxBeginThread(AFX_THREADPROC routine, LPVOID parameter, int priority, UINT stackSize,
                            DWORD createFlags, LPSECURITY_ATTRIBUTES security) {
  auto* start = new ThreadStart{routine, parameter};
  // Started suspended so that the priority is set before the routine runs.
  const uintptr_t thread = _beginthreadex(security, stackSize, &RunThread, start,
                                          createFlags | CREATE_SUSPENDED, nullptr);
  // With no thread to free it, the block is freed here.
  if (thread == 0) {
    delete start;
    return KernelHandle();
  }
  KernelHandle handle(reinterpret_cast<HANDLE>(thread));
  ::SetThreadPriority(handle.get(), priority);
  if (!(createFlags & CREATE_SUSPENDED))
    ::ResumeThread(handle.get());
  return handle;
}
