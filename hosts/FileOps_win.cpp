#include "hosts/FileOps.h"

#include <windows.h>

#include "hosts/SharingRetry.h"

namespace {

bool WriteAll(HANDLE h, const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = size > 0x100000u ? 0x100000u : static_cast<DWORD>(size);
    DWORD put = 0;
    if (!WriteFile(h, data, chunk, &put, nullptr) || put == 0)
      return false;
    data += put;
    size -= put;
  }
  return true;
}

bool SeekTo(HANDLE h, LONGLONG offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) != 0;
}

bool WritePieces(HANDLE h, const ByteSpans& pieces) {
  for (const std::string_view& piece : pieces) {
    if (!WriteAll(h, piece.data(), piece.size()))
      return false;
  }
  return true;
}

bool OverwriteInPlace(HANDLE h, const ByteSpans& pieces) {
  return SeekTo(h, 0) && WritePieces(h, pieces) && SetEndOfFile(h) && FlushFileBuffers(h);
}

// The folder part of a path, with its trailing separator; "." when none.
std::string FolderOf(const char* path) {
  const std::string p(path);
  const std::string::size_type sep = p.find_last_of("\\/:");
  return sep == std::string::npos ? std::string(".") : p.substr(0, sep + 1);
}

// Writes bytes to a new, uniquely named file beside the target and flushes it.
bool WriteTempBeside(const char* path, const ByteSpans& pieces, char (&temp)[MAX_PATH]) {
  // GetTempFileNameA creates the file exclusively under a name not in use.
  if (!GetTempFileNameA(FolderOf(path).c_str(), "nvn", 0, temp))
    return false;
  HANDLE h = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DeleteFileA(temp);
    return false;
  }
  bool ok = WritePieces(h, pieces) && FlushFileBuffers(h);
  ok = CloseHandle(h) && ok;
  if (!ok)
    DeleteFileA(temp);
  return ok;
}

// False, with the reason in GetLastError(), while another program keeps the
// file open without sharing its deletion: then it cannot be swapped.
bool CanBeSwapped(const char* path) {
  HANDLE h = CreateFileA(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  CloseHandle(h);
  return true;
}

}  // namespace

bool AppendToFile(const char* path, const char* data, std::size_t size) {
  HANDLE h = INVALID_HANDLE_VALUE;
  bool created = false;
  RetryWhileShared([&] {
    h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // OPEN_ALWAYS leaves ERROR_ALREADY_EXISTS when the file was there.
    created = h != INVALID_HANDLE_VALUE && GetLastError() != ERROR_ALREADY_EXISTS;
    return h != INVALID_HANDLE_VALUE;
  });
  if (h == INVALID_HANDLE_VALUE)
    return false;

  LARGE_INTEGER oldSize;
  if (!GetFileSizeEx(h, &oldSize)) {
    CloseHandle(h);
    return false;
  }
  bool ok = SeekTo(h, oldSize.QuadPart) && WriteAll(h, data, size) && FlushFileBuffers(h);
  if (!ok && !created && SeekTo(h, oldSize.QuadPart))
    SetEndOfFile(h);
  ok = CloseHandle(h) && ok;
  if (!ok && created)
    DeleteFileA(path);
  return ok;
}

bool ReplaceFileContents(const char* path, const ByteSpans& newPieces,
                         const std::string& oldBytes) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;

  char temp[MAX_PATH];
  if (!WriteTempBeside(path, newPieces, temp))
    return false;

  // ReplaceFileA keeps the replaced file's ACL and streams. It is tried only
  // once the file is free to be swapped, since a failed call may leave its
  // own scratch file behind in the folder.
  if (RetryWhileShared([&] {
        return CanBeSwapped(path) &&
               ReplaceFileA(path, temp, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                            nullptr) != 0;
      })) {
    // Not every implementation carries the attributes over; put them back.
    if (GetFileAttributesA(path) != attributes)
      SetFileAttributesA(path, attributes);
    return true;
  }

  const DWORD error = GetLastError();
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
    // The old file is already gone and the copy still has its temporary
    // name: finish the move, or put the old contents back.
    if (MoveFileExA(temp, path, MOVEFILE_WRITE_THROUGH)) {
      SetFileAttributesA(path, attributes);
      return true;
    }
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      OverwriteInPlace(h, ByteSpans{oldBytes});
      CloseHandle(h);
    }
    DeleteFileA(temp);
    return false;
  }

  bool replaced = false;
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
      error == ERROR_UNABLE_TO_REMOVE_REPLACED) {
    // Another program keeps the file open without sharing its deletion:
    // it cannot be swapped, but it may still be written in place.
    HANDLE h =
        CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      replaced = OverwriteInPlace(h, newPieces);
      if (!replaced)
        OverwriteInPlace(h, ByteSpans{oldBytes});
      replaced = CloseHandle(h) && replaced;
    }
  }
  DeleteFileA(temp);
  return replaced;
}
