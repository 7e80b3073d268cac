#pragma once
// What the update-check tests watch besides their server: the worker's done
// event (see VersionCheckDoneEventName) and the Norvane processes running in
// this Wine prefix.

#include <windows.h>

// The done event of one process's update check. Create it before that
// process can finish its check (a process started suspended, or this one).
class VersionCheckDone {
 public:
  explicit VersionCheckDone(DWORD processId);
  ~VersionCheckDone();
  VersionCheckDone(const VersionCheckDone&) = delete;
  VersionCheckDone& operator=(const VersionCheckDone&) = delete;

  bool Created() const { return m_event != nullptr; }
  // True once the worker has run to its end.
  bool Wait(DWORD timeoutMs) const;
  void Reset() const;

 private:
  HANDLE m_event = nullptr;
};

// The number of running processes whose executable is named `exeName`.
int CountProcessesNamed(const char* exeName);
