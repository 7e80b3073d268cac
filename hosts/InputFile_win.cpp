/*
 * Implements InputFile over a Windows handle opened for sequential reading. Read, write and delete
 * sharing let other programs keep using the file. Opening goes through RetryWhileShared with a
 * callback that reports whether CreateFileA gave a handle. Error codes from GetLastError go to
 * NoteFileFailure.
 */
#include "hosts/InputFile.h"

#include <windows.h>

#include "hosts/FileFailure.h"
#include "hosts/SharingRetry.h"

InputFile::~InputFile() {
  Close();
}

void InputFile::Close() {
  if (m_handle)
    CloseHandle(m_handle);
  m_handle = nullptr;
}

OpenResult InputFile::Open(const char* path) {
  Close();
  m_path = path;
  HANDLE h = INVALID_HANDLE_VALUE;
  RetryWhileShared([&] {
    h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    return h != INVALID_HANDLE_VALUE;
  });
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    NoteFileFailure(m_path, static_cast<int>(error));
    // A missing directory on the path also counts as Missing, as ENOTDIR does on POSIX.
    return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? OpenResult::Missing
                                                                            : OpenResult::Failed;
  }
  m_handle = h;
  return OpenResult::Ok;
}

long InputFile::Read(char* buffer, std::size_t size) {
  if (!m_handle)
    return -1;
  // Capped at 1 GiB per call, which keeps the count within a DWORD and a 32-bit long; a larger
  // size just gives a short read.
  const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!ReadFile(m_handle, buffer, want, &got, nullptr)) {
    NoteFileFailure(m_path, static_cast<int>(GetLastError()));
    return -1;
  }
  return static_cast<long>(got);
}

bool InputFile::Seek(long long offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  if (m_handle && SetFilePointerEx(m_handle, to, nullptr, FILE_BEGIN))
    return true;
  NoteFileFailure(m_path, static_cast<int>(GetLastError()));
  return false;
}

long long InputFile::Size() const {
  LARGE_INTEGER size;
  if (!m_handle || !GetFileSizeEx(m_handle, &size))
    return -1;
  return size.QuadPart;
}
