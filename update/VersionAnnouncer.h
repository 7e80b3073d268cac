#pragma once

#include <windows.h>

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
  explicit VersionAnnouncer(HWND dialog, UINT message = WM_VERSION_ANNOUNCED);

  VersionAnnouncer(const VersionAnnouncer&) = delete;
  VersionAnnouncer& operator=(const VersionAnnouncer&) = delete;

  // Worker thread. False (and the text dropped) once detached, or when the
  // dialog can no longer receive the message.
  bool Offer(const char* announcement);
  // UI thread, on WM_VERSION_ANNOUNCED: the waiting text, or empty.
  std::string Take();
  // UI thread, as the dialog begins to close.
  void Detach();

 private:
  std::mutex m_lock;
  HWND m_dialog;
  const UINT m_message;
  std::string m_announcement;
};
