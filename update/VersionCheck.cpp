#include "update/VersionCheck.h"

#include <process.h>

#include <cstdio>

#include "update/VersionDocument.h"
#include "update/VersionDocumentParse.h"

namespace {

// How long the check waits for the main window's first paint at most.
constexpr DWORD kFirstPaintPatienceMs = 3000;

// Only a waiting test holds such an event; otherwise this opens nothing.
void SignalCheckDone() {
  char name[64];
  VersionCheckDoneEventName(GetCurrentProcessId(), name);
  if (HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, name)) {
    SetEvent(done);
    CloseHandle(done);
  }
}

// The worker owns its share of the announcer, so the announcer outlives the
// dialog for as long as the worker still runs.
unsigned __stdcall VersionCheckEntry(void* parameter) {
  const DWORD result = [parameter] {
    std::unique_ptr<std::shared_ptr<VersionAnnouncer>> announcer(
        static_cast<std::shared_ptr<VersionAnnouncer>*>(parameter));
    return VersionCheckThread(**announcer);
  }();
  // After the worker's share of the announcer has gone.
  SignalCheckDone();
  return result;
}

}  // namespace

int GetNewerVersion(char* version) {
  version[0] = '\0';
  DWORD length = 0;
  FetchVersionDocument(length);
  if (length == 0)
    return 0;
  return ExtractNewerVersion(VersionDocumentBuffer(), version);
}

void VersionCheckDoneEventName(DWORD processId, char* name) {
  std::snprintf(name, 64, "NorvaneVersionCheckDone-%lu", static_cast<unsigned long>(processId));
}

DWORD VersionCheckThread(VersionAnnouncer& announcer) {
  // Loading WinHTTP and its libraries takes the loader lock and the CPU: not
  // while the main window is still putting itself on the screen.
  announcer.WaitForFirstPaint(kFirstPaintPatienceMs);
  char version[kVersionTextSize];
  if (GetNewerVersion(version) == 1) {
    char announcement[kAnnouncementSize];
    FormatAnnouncement(version, announcement, sizeof(announcement));
    // Dropped when the dialog has begun to close; nothing else to do then.
    announcer.Offer(announcement);
  }
  return 0;
}

bool StartVersionCheck(std::shared_ptr<VersionAnnouncer> announcer) {
  if (!announcer)
    return false;
  auto* parameter = new std::shared_ptr<VersionAnnouncer>(std::move(announcer));
  // _beginthreadex rather than CreateThread: the worker uses the C runtime.
  const uintptr_t thread = _beginthreadex(nullptr, 0, VersionCheckEntry, parameter, 0, nullptr);
  if (thread == 0) {
    delete parameter;
    return false;
  }
  // Runs at normal priority (the default) and is never waited for; the handle is not kept.
  CloseHandle(reinterpret_cast<HANDLE>(thread));
  return true;
}
