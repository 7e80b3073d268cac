/*
 * Starts the program as a child process, finds its main window and ends it. Start launches the
 * executable, suspended when a beforeRun hook is given, waits for input idle, then polls
 * EnumWindows for a visible dialog-class window of that process with the expected caption. Close
 * asks the program to end through WM_CLOSE and reports whether it exited cleanly. Terminate, which
 * the destructor also runs, kills a process that is still alive and closes both handles.
 */
#include "tests/e2e/NorvaneProcess.h"

#include <string>

#include "tests/e2e/ProgramUnderTest.h"
#include "tests/e2e/WindowProbe.h"

namespace {
// Passed to EnumWindows through its LPARAM; found stays null until a window matches.
struct MainSearch {
  DWORD processId;
  std::string caption;
  HWND found;
};

BOOL CALLBACK MatchMain(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<MainSearch*>(param);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  if (processId == search->processId && lstrcmpA(className, "#32770") == 0 &&
      IsWindowVisible(window) && probe::WindowText(window) == search->caption) {
    search->found = window;
    // Returning FALSE stops the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}
}  // namespace

NorvaneProcess::~NorvaneProcess() {
  Terminate();
}

bool NorvaneProcess::Start(const std::function<void(DWORD processId)>& beforeRun) {
  const std::string exe = probe::ProgramPath();
  std::string commandLine = "\"" + exe + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // A suspended primary thread lets beforeRun act on the process before it runs any code;
  // ResumeThread below then starts it.
  const DWORD flags = beforeRun ? CREATE_SUSPENDED : 0;
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr,
                      nullptr, &startup, &m_process)) {
    return false;
  }
  if (beforeRun) {
    beforeRun(m_process.dwProcessId);
    ResumeThread(m_process.hThread);
  }
  WaitForInputIdle(m_process.hProcess, 10000);
  MainSearch search{m_process.dwProcessId, probe::ProgramMainCaption(), nullptr};
  probe::WaitFor(
      [&] {
        EnumWindows(MatchMain, reinterpret_cast<LPARAM>(&search));
        // Stops waiting as soon as the process has exited, instead of spending the full 20
        // seconds.
        return search.found != nullptr || !IsRunning();
      },
      20000);
  m_mainWindow = search.found;
  // The window is up; let initialisation finish before the test looks at it.
  if (m_mainWindow)
    probe::Sync(m_mainWindow);
  return m_mainWindow != nullptr;
}

bool NorvaneProcess::IsRunning() const {
  return m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

bool NorvaneProcess::Close() {
  if (!m_process.hProcess)
    return false;
  if (m_mainWindow && IsWindow(m_mainWindow))
    PostMessageA(m_mainWindow, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(m_process.hProcess, 15000) == WAIT_OBJECT_0;
  // Stays 1, a failing code, when the process did not end within 15 seconds.
  DWORD exitCode = 1;
  if (ended)
    GetExitCodeProcess(m_process.hProcess, &exitCode);
  Terminate();
  return ended && exitCode == 0;
}

void NorvaneProcess::Terminate() {
  if (m_process.hProcess) {
    if (IsRunning()) {
      TerminateProcess(m_process.hProcess, 99);
      WaitForSingleObject(m_process.hProcess, 5000);
    }
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
  }
  // Reset, so IsRunning and any later Close or Terminate see no process.
  m_process = PROCESS_INFORMATION{};
  m_mainWindow = nullptr;
}
