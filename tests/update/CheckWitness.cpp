/*
 * Wraps the named done event that one process's update check signals, and counts running processes
 * by executable name using a Toolhelp snapshot.
 */
#include "tests/update/CheckWitness.h"

#include <tlhelp32.h>

#include "update/VersionCheck.h"

VersionCheckDone::VersionCheckDone(DWORD processId) {
  char name[64];
  VersionCheckDoneEventName(processId, name);
  // Manual-reset and initially unsignalled. CreateEventA opens the event if the name already
  // exists, so either side may create it first. On failure m_event stays null: Wait then returns
  // false and Reset does nothing.
  m_event = CreateEventA(nullptr, TRUE, FALSE, name);
}

VersionCheckDone::~VersionCheckDone() {
  if (m_event)
    CloseHandle(m_event);
}

bool VersionCheckDone::Wait(DWORD timeoutMs) const {
  return m_event && WaitForSingleObject(m_event, timeoutMs) == WAIT_OBJECT_0;
}

void VersionCheckDone::Reset() const {
  if (m_event)
    ResetEvent(m_event);
}

int CountProcessesNamed(const char* exeName) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  // -1 separates a failed snapshot from a count of zero. Names are compared ignoring case.
  if (snapshot == INVALID_HANDLE_VALUE)
    return -1;
  int count = 0;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, exeName) == 0)
      ++count;
  }
  CloseHandle(snapshot);
  return count;
}
