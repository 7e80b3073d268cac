#pragma once
#include <cstddef>
#include <string>

#include "hosts/ByteStreams.h"

enum class OpenResult { Ok, Missing, Failed };

// A file opened for reading in binary, so every byte arrives as it is on disk
// (a text-mode reader on Windows stops at Ctrl-Z). Other programs may keep
// reading and writing the file meanwhile. A failure to open or read it is
// noted as the reason of the operation (FileFailure.h).
class InputFile : public ByteSource {
 public:
  InputFile() = default;
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Missing when the path names nothing; Failed when it cannot be read
  // (a directory, no right to read, locked by another program).
  OpenResult Open(const char* path);

  // Bytes read into buffer (0 at the end of the file), or -1 on an error.
  long Read(char* buffer, std::size_t size) override;

  // Moves to a byte offset from the start.
  bool Seek(long long offset) override;

  // Size in bytes, or -1 when unknown; a hint only.
  long long Size() const;

  void Close();

  // For a file about to be replaced: the pages read leave the system's cache
  // as the reading goes on, so the new copy is written into pages just freed
  // (fresh pages cost a virtual machine dearly) and the old file's end costs
  // less. Where the system offers no such advice, nothing changes.
  void DropPagesAsRead() { m_dropPagesAsRead = true; }

 private:
  std::string m_path;
  bool m_dropPagesAsRead = false;
#ifdef _WIN32
  void* m_handle = nullptr;
#else
  int m_fd = -1;
  long long m_position = 0;   // where the next read starts
  long long m_droppedTo = 0;  // pages before this offset have been let go
  void DropPagesBefore(long long offset);
#endif
};

// The whole file; out is left empty unless the result is Ok.
OpenResult ReadFileBytes(const char* path, std::string& out);
