// Starts programs one after the other and measures, for each start, the time
// from CreateProcess to the first visible top-level window of the new
// process, and to the moment its thread first waits for input with that
// window up (its first paint done). Then ends the process.
//
//   startup-timer.exe RUNS EXE...
//
// The programs are started in turn (A, B, A, B, ...), RUNS times each, so that
// a change in the machine's load falls on all of them alike. One line per
// start: "<index> <visible ms> <idle ms>", for the calling script to summarise.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == search->processId && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

// False when the program did not show a window within the limit.
bool TimeOneStart(const char* exe, double& visibleMs, double& idleMs) {
  LARGE_INTEGER frequency, start, visible, idle;
  QueryPerformanceFrequency(&frequency);
  char commandLine[1024];
  std::snprintf(commandLine, sizeof commandLine, "\"%s\"", exe);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(exe, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "cannot start %s (error %lu)\n", exe, GetLastError());
    return false;
  }
  Search search{process.dwProcessId, nullptr};
  for (int i = 0; i < 30000 && !search.found; ++i) {
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
      Sleep(1);
  }
  QueryPerformanceCounter(&visible);
  const bool shown = search.found != nullptr;
  if (shown)
    WaitForInputIdle(process.hProcess, 10000);
  QueryPerformanceCounter(&idle);
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  visibleMs = Milliseconds(start, visible, frequency);
  idleMs = Milliseconds(start, idle, frequency);
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup-timer RUNS EXE...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  for (int run = 0; run < runs; ++run) {
    for (int program = 2; program < argc; ++program) {
      double visibleMs = 0, idleMs = 0;
      if (!TimeOneStart(argv[program], visibleMs, idleMs))
        return 1;
      std::printf("%d %.1f %.1f\n", program - 2, visibleMs, idleMs);
      std::fflush(stdout);
      // Let the ended process's leftovers settle before the next start.
      Sleep(300);
    }
  }
  return 0;
}
