#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

// Posted to the main dialog when an announcement is waiting; carries nothing.
constexpr UINT WM_VERSION_ANNOUNCED = WM_APP + 1;

// Hands the announcement from the update-check worker to the main dialog.
// Shared (std::shared_ptr) by both: the worker never touches the window, it
// only stores the text here and posts WM_VERSION_ANNOUNCED while the dialog is
// attached. Once Detach() has returned nothing more is posted and whatever
// was waiting is dropped.
class VersionAnnouncer {
 public:
  // waitForFirstPaint: the worker holds back its request (WaitForFirstPaint)
  // until the dialog has painted itself once.
  explicit VersionAnnouncer(HWND dialog, UINT message = WM_VERSION_ANNOUNCED,
                            bool waitForFirstPaint = false);

  VersionAnnouncer(const VersionAnnouncer&) = delete;
  VersionAnnouncer& operator=(const VersionAnnouncer&) = delete;

  // Worker thread. False (and the text dropped) once detached, or when the
  // dialog can no longer receive the message.
  bool Offer(const char* announcement);
  // UI thread, on WM_VERSION_ANNOUNCED: the waiting text, or empty.
  std::string Take();
  // UI thread, as the dialog begins to close. Also ends WaitForFirstPaint.
  void Detach();

  // UI thread, after a paint: a worker waiting for the first one goes on.
  void FirstPaintDone();
  // Worker thread: returns once the dialog has painted (or was detached),
  // at once when the announcer was not asked to wait, else after timeoutMs.
  // Loading the HTTP client then does not compete with the window's start.
  void WaitForFirstPaint(DWORD timeoutMs);

 private:
  std::mutex m_lock;
  HWND m_dialog;
  const UINT m_message;
  std::string m_announcement;
  std::condition_variable m_painted;
  bool m_waitForPaint;
};
