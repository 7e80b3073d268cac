#pragma once
// The layer's RAII types. Owning types destroy what they hold and count it
// (GuiObjectCount.h); borrowing types (CDC, CWnd views) never do. None can be
// copied; owning ones can be moved. No implicit conversion hands ownership
// over: get() lends the handle, release() gives it away.

#include <utility>

#include "win/GuiObjectCount.h"
#include "win/Win32.h"

// Owns one handle of the kind described by Traits:
//   using Type = ...;  static void Close(Type);  static constexpr bool kCounted;
template <class Traits>
class UniqueHandle {
 public:
  using Type = typename Traits::Type;

  UniqueHandle() = default;
  explicit UniqueHandle(Type handle) { reset(handle); }
  ~UniqueHandle() { reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  // A move hands the counted object over; the count stays as it is.
  UniqueHandle(UniqueHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, Type())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      reset();
      m_handle = std::exchange(other.m_handle, Type());
    }
    return *this;
  }

  Type get() const { return m_handle; }
  explicit operator bool() const { return m_handle != Type(); }

  // Takes ownership of handle (which may be null), closing the one held.
  void reset(Type handle = Type()) {
    if (m_handle != Type()) {
      Traits::Close(m_handle);
      if constexpr (Traits::kCounted)
        CountGuiObjectReleased();
    }
    m_handle = handle;
    if constexpr (Traits::kCounted) {
      if (m_handle != Type())
        CountGuiObjectTaken();
    }
  }

  // Gives the handle away uncounted: the receiver now owns it.
  Type release() {
    Type handle = m_handle;
    if constexpr (Traits::kCounted) {
      if (m_handle != Type())
        CountGuiObjectReleased();
    }
    m_handle = Type();
    return handle;
  }

 private:
  Type m_handle = Type();
};

template <class T>
struct GdiObjectTraits {
  using Type = T;
  static void Close(T object) { ::DeleteObject(object); }
  static constexpr bool kCounted = true;
};
struct IconTraits {
  using Type = HICON;
  static void Close(HICON icon) { ::DestroyIcon(icon); }
  static constexpr bool kCounted = true;
};
struct MemoryDcTraits {
  using Type = HDC;
  static void Close(HDC dc) { ::DeleteDC(dc); }
  static constexpr bool kCounted = true;
};
struct KernelHandleTraits {
  using Type = HANDLE;
  static void Close(HANDLE handle) { ::CloseHandle(handle); }
  static constexpr bool kCounted = false;
};

template <class T>
using GdiObject = UniqueHandle<GdiObjectTraits<T>>;  // HFONT, HBITMAP, HBRUSH, HPEN
using IconHandle = UniqueHandle<IconTraits>;         // from LoadImage/CreateIcon*; not shared icons
using MemoryDc = UniqueHandle<MemoryDcTraits>;       // from CreateCompatibleDC
using KernelHandle = UniqueHandle<KernelHandleTraits>;

// A window's DC from GetDC, given back with ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : m_window(window), m_dc(::GetDC(window)) {
    if (m_dc)
      CountGuiObjectTaken();
  }
  ~WindowDc() {
    if (m_dc) {
      ::ReleaseDC(m_window, m_dc);
      CountGuiObjectReleased();
    }
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC get() const { return m_dc; }

 private:
  HWND m_window;
  HDC m_dc;
};

// Selects an object into a DC and puts the former one back on destruction,
// so that nothing is deleted while still selected.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ object)
      : m_dc(dc), m_old(object ? ::SelectObject(dc, object) : nullptr) {}
  ~SelectGuard() {
    if (m_old)
      ::SelectObject(m_dc, m_old);
  }
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};
