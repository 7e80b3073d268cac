/*
 * Passes one announcement text from the worker to the dialog under a single mutex. Offer stores
 * the text and posts the message, Take hands the text over and empties the slot, and Detach clears
 * both the window handle and the slot. The same lock guards the first-paint flag, whose waiters
 * wake on the condition variable.
 */
#include "update/VersionAnnouncer.h"

#include <utility>

VersionAnnouncer::VersionAnnouncer(HWND dialog, UINT message, bool waitForFirstPaint)
    : m_dialog(dialog), m_message(message), m_waitForPaint(waitForFirstPaint) {}

bool VersionAnnouncer::Offer(const char* announcement) {
  if (announcement == nullptr)
    return false;
  // Posting under the lock orders every post before a concurrent Detach.
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_dialog == nullptr)
    return false;
  m_announcement = announcement;
  // When the post fails the text is cleared, so the slot never holds text that no message is on
  // its way to collect.
  if (!PostMessageA(m_dialog, m_message, 0, 0)) {
    m_announcement.clear();
    return false;
  }
  return true;
}

std::string VersionAnnouncer::Take() {
  std::lock_guard<std::mutex> guard(m_lock);
  // The slot is left empty, so a second Take for the same message returns an empty string.
  return std::exchange(m_announcement, std::string());
}

void VersionAnnouncer::Detach() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_dialog = nullptr;
    // A message already in the queue then finds nothing to take.
    m_announcement.clear();
    m_waitForPaint = false;
  }
  m_painted.notify_all();
}

void VersionAnnouncer::FirstPaintDone() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_waitForPaint)
      return;
    m_waitForPaint = false;
  }
  m_painted.notify_all();
}

void VersionAnnouncer::WaitForFirstPaint(DWORD timeoutMs) {
  std::unique_lock<std::mutex> lock(m_lock);
  m_painted.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                     [this] { return !m_waitForPaint; });
}
