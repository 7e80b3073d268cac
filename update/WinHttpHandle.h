#pragma once

#include <windows.h>
#include <winhttp.h>

// Owns one WinHTTP handle (session, connection or request) and closes it.
// Declare them session, connection, request: they then close in the reverse
// order, request first, as WinHTTP expects.
class WinHttpHandle {
 public:
  WinHttpHandle() = default;
  explicit WinHttpHandle(HINTERNET handle) : m_handle(handle) {}
  ~WinHttpHandle() { Reset(); }

  WinHttpHandle(const WinHttpHandle&) = delete;
  WinHttpHandle& operator=(const WinHttpHandle&) = delete;
  WinHttpHandle(WinHttpHandle&& other) noexcept : m_handle(other.Release()) {}
  WinHttpHandle& operator=(WinHttpHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      m_handle = other.Release();
    }
    return *this;
  }

  HINTERNET Get() const { return m_handle; }
  explicit operator bool() const { return m_handle != nullptr; }

  HINTERNET Release() {
    HINTERNET handle = m_handle;
    m_handle = nullptr;
    return handle;
  }

  void Reset() {
    if (m_handle != nullptr) {
      WinHttpCloseHandle(m_handle);
      m_handle = nullptr;
    }
  }

 private:
  HINTERNET m_handle = nullptr;
};
