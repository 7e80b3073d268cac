#pragma once
// A worker thread starter with AfxBeginThread's arguments. The routine runs
// with the C runtime set up (_beginthreadex). The returned handle owns the
// thread handle only: dropping it does not stop or wait for the thread.

#include "win/Handles.h"
#include "win/Win32.h"

using AFX_THREADPROC = UINT (*)(LPVOID);

// A null handle if the thread could not be started.
KernelHandle AfxBeginThread(AFX_THREADPROC routine, LPVOID parameter,
                            int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                            DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
