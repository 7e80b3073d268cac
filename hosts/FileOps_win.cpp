#include "hosts/FileOps.h"

#include <cstdint>
#include <string>
#include <windows.h>

#include "hosts/FileFailure.h"
#include "hosts/FileSteps.h"
#include "hosts/SharingRetry.h"

namespace {

// Each change to the disk is shown to the step observer first, which may
// fail it with an error of its choosing (left in GetLastError()).
bool Refused(const FileStep& step) {
  const int error = ObserveFileStep(step);
  if (error != 0)
    SetLastError(static_cast<DWORD>(error));
  return error != 0;
}

long long Id(HANDLE h) {
  return static_cast<long long>(reinterpret_cast<std::intptr_t>(h));
}

FileStep StepOn(FileStepKind kind, HANDLE h) {
  return FileStep{kind, nullptr, nullptr, Id(h), 0, nullptr, 0};
}

FileStep StepAt(FileStepKind kind, const char* path, const char* target = nullptr) {
  return FileStep{kind, path, target, -1, 0, nullptr, 0};
}

bool Fail(const std::string& path) {
  NoteFileFailure(path, static_cast<int>(GetLastError()));
  return false;
}

bool WriteAt(HANDLE h, long long offset, const char* data, std::size_t size) {
  if (Refused(FileStep{FileStepKind::Write, nullptr, nullptr, Id(h), offset, data, size}))
    return false;
  while (size > 0) {
    const DWORD chunk = size > 0x100000u ? 0x100000u : static_cast<DWORD>(size);
    // On a handle opened without FILE_FLAG_OVERLAPPED the structure only
    // names the offset; the call still completes before it returns.
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset & 0xffffffffu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
    DWORD put = 0;
    if (!WriteFile(h, data, chunk, &put, &at))
      return false;
    if (put == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    data += put;
    size -= put;
    offset += put;
  }
  return true;
}

bool CutFile(HANDLE h, long long size) {
  FileStep step = StepOn(FileStepKind::Truncate, h);
  step.offset = size;
  if (Refused(step))
    return false;
  LARGE_INTEGER to;
  to.QuadPart = size;
  return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

bool Flush(HANDLE h) {
  return !Refused(StepOn(FileStepKind::Flush, h)) && FlushFileBuffers(h);
}

bool Close(HANDLE h) {
  ObserveFileStep(StepOn(FileStepKind::Close, h));
  return CloseHandle(h) != 0;
}

void Remove(const std::string& path) {
  if (!Refused(StepAt(FileStepKind::Remove, path.c_str())))
    DeleteFileA(path.c_str());
}

// The folder part of a path, with its trailing separator; "." when none.
std::string FolderOf(const std::string& p) {
  const std::string::size_type sep = p.find_last_of("\\/:");
  return sep == std::string::npos ? std::string(".") : p.substr(0, sep + 1);
}

// Puts the folder's names on the disk, so that a replacement lasts; a file
// system that cannot flush a folder journals its names anyway.
void FlushFolder(const std::string& path) {
  const std::string folder = FolderOf(path);
  if (Refused(StepAt(FileStepKind::FlushFolder, folder.c_str())))
    return;
  HANDLE h = CreateFileA(folder.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    FlushFileBuffers(h);
    CloseHandle(h);
  }
}

class FileSink : public BufferedSink {
 public:
  FileSink(HANDLE h, const std::string& path) : BufferedSink(kFileChunk), m_h(h), m_path(path) {}

 protected:
  bool WriteOut(long long offset, const char* data, std::size_t size) override {
    return WriteAt(m_h, offset, data, size) || Fail(m_path);
  }
  bool CutTo(long long size) override { return CutFile(m_h, size) || Fail(m_path); }

 private:
  HANDLE m_h;
  const std::string& m_path;
};

HANDLE OpenStep(const std::string& path, HANDLE h, FileStepKind kind) {
  if (h == INVALID_HANDLE_VALUE)
    return h;
  FileStep step = StepAt(kind, path.c_str());
  step.handle = Id(h);
  if (Refused(step)) {
    const DWORD error = GetLastError();
    CloseHandle(h);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

// Makes the new contents in a uniquely named file beside the target and
// flushes it. noRoom is set when that file cannot even be created.
bool WriteTempBeside(const std::string& path, InputFile* old, const ContentProducer& produce,
                     std::string& temp, bool& noRoom) {
  // GetTempFileNameA creates the file exclusively under a name not in use.
  char name[MAX_PATH];
  const std::string folder = FolderOf(path);
  if (!GetTempFileNameA(folder.c_str(), "nvn", 0, name)) {
    noRoom = true;
    return Fail(folder);
  }
  temp = name;
  HANDLE h = OpenStep(temp,
                      CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr),
                      FileStepKind::Create);
  if (h == INVALID_HANDLE_VALUE) {
    Fail(temp);
    DeleteFileA(name);
    return false;
  }
  bool ok;
  {
    FileSink sink(h, temp);
    ok = produce(old, sink) && sink.Finish() && (Flush(h) || Fail(temp));
  }
  ok = (Close(h) || Fail(temp)) && ok;
  if (!ok)
    Remove(temp);
  return ok;
}

// Writes the whole of the file at from over the file open as h, from the
// start, and cuts it to that length.
bool CopyInto(HANDLE h, const std::string& from, const std::string& to) {
  InputFile in;
  if (in.Open(from.c_str()) != OpenResult::Ok)
    return false;
  FileSink sink(h, to);
  if (!CopyAll(in, sink, kFileChunk))
    return false;
  return sink.Finish() && (CutFile(h, sink.Position()) || Fail(to)) && (Flush(h) || Fail(to));
}

bool OverwriteWith(HANDLE h, const std::string& bytes) {
  return WriteAt(h, 0, bytes.data(), bytes.size()) &&
         CutFile(h, static_cast<long long>(bytes.size())) && Flush(h);
}

// Moves the copy to the path where no file is (any longer).
bool MoveInto(const std::string& temp, const std::string& path) {
  return RetryWhileShared([&] {
    return !Refused(StepAt(FileStepKind::Rename, temp.c_str(), path.c_str())) &&
           MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
  });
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

bool ReplaceFileContents(const char* path, bool createIfMissing, const ContentProducer& produce) {
  ClearFileFailure();
  const std::string file = path;
  const DWORD attributes = GetFileAttributesA(path);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  InputFile old;
  if (!exists) {
    const DWORD error = GetLastError();
    if (!createIfMissing || error != ERROR_FILE_NOT_FOUND) {
      NoteFileFailure(file, static_cast<int>(error));
      return false;
    }
  } else if (old.Open(path) != OpenResult::Ok) {
    return false;  // a directory is refused here, as the system says
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    NoteFileFailure(file, ERROR_ACCESS_DENIED);
    return false;
  }

  std::string temp;
  bool noRoom = false;
  const bool written = WriteTempBeside(file, exists ? &old : nullptr, produce, temp, noRoom);
  old.Close();  // the file is about to be swapped
  if (!written) {
    if (noRoom)
      NoteNoRoomBeside();
    return false;
  }

  if (!exists) {
    if (MoveInto(temp, file)) {
      ObserveFileStep(StepAt(FileStepKind::FlushFolder, FolderOf(file).c_str()));
      return true;  // written through: the move is on the disk
    }
    Fail(file);
    Remove(temp);
    return false;
  }

  // ReplaceFileA keeps the replaced file's ACL and streams. It is tried only
  // once the file is free to be swapped, since a failed call may leave its
  // own scratch file behind in the folder.
  if (RetryWhileShared([&] {
        return CanBeSwapped(path) && !Refused(StepAt(FileStepKind::Rename, temp.c_str(), path)) &&
               ReplaceFileA(path, temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                            nullptr) != 0;
      })) {
    // Not every implementation carries the attributes over; put them back.
    if (GetFileAttributesA(path) != attributes)
      SetFileAttributesA(path, attributes);
    FlushFolder(file);
    return true;
  }

  const DWORD error = GetLastError();
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
    // The system has already removed the old file, and the copy still has
    // its temporary name: finish the move. The copy is complete and flushed,
    // so the change is made, only later than planned. Should the move keep
    // failing, the copy stays where it is, the one complete hosts file left.
    if (MoveInto(temp, file)) {
      SetFileAttributesA(path, attributes);
      FlushFolder(file);
      return true;
    }
    return Fail(file);
  }

  bool replaced = false;
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
      error == ERROR_UNABLE_TO_REMOVE_REPLACED) {
    // Another program keeps the file open without sharing its deletion:
    // it cannot be swapped, but it may still be written in place.
    std::string oldBytes;
    if (ReadFileBytes(path, oldBytes) == OpenResult::Ok) {
      HANDLE h = OpenStep(
          file,
          CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
          FileStepKind::Open);
      if (h != INVALID_HANDLE_VALUE) {
        replaced = CopyInto(h, temp, file);
        if (!replaced)
          OverwriteWith(h, oldBytes);
        replaced = (Close(h) || Fail(file)) && replaced;
      } else {
        Fail(file);
      }
    }
  } else {
    NoteFileFailure(file, static_cast<int>(error));
  }
  Remove(temp);
  return replaced;
}

bool AppendToFile(const char* path, const char* data, std::size_t size) {
  ClearFileFailure();
  const std::string file = path;
  HANDLE h = INVALID_HANDLE_VALUE;
  RetryWhileShared([&] {
    h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return h != INVALID_HANDLE_VALUE;
  });
  h = OpenStep(file, h, FileStepKind::Open);
  if (h == INVALID_HANDLE_VALUE)
    return Fail(file);
  LARGE_INTEGER oldSize;
  if (!GetFileSizeEx(h, &oldSize)) {
    Fail(file);
    Close(h);
    return false;
  }
  bool ok = (WriteAt(h, oldSize.QuadPart, data, size) && Flush(h)) || Fail(file);
  if (!ok && CutFile(h, oldSize.QuadPart))
    Flush(h);
  ok = (Close(h) || Fail(file)) && ok;
  return ok;
}
