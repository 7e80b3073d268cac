#pragma once

#include "update/WinHttpApi.h"

// Owns one WinHTTP handle (session, connection or request) and closes it.
// Declare them session, connection, request: they then close in the reverse
// order, request first, as WinHTTP expects.
class WinHttpHandle {
 public:
  WinHttpHandle(const WinHttpApi& api, HINTERNET handle) : m_api(&api), m_handle(handle) {}
  ~WinHttpHandle() { Reset(); }

  WinHttpHandle(const WinHttpHandle&) = delete;
  WinHttpHandle& operator=(const WinHttpHandle&) = delete;
  WinHttpHandle(WinHttpHandle&& other) noexcept : m_api(other.m_api), m_handle(other.Release()) {}
  WinHttpHandle& operator=(WinHttpHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      m_api = other.m_api;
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
      m_api->CloseHandle(m_handle);
      m_handle = nullptr;
    }
  }

 private:
  const WinHttpApi* m_api;
  HINTERNET m_handle = nullptr;
};
