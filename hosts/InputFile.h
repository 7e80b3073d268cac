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

 private:
  std::string m_path;
#ifdef _WIN32
  void* m_handle = nullptr;
#else
  int m_fd = -1;
#endif
};

// The whole file; out is left empty unless the result is Ok.
OpenResult ReadFileBytes(const char* path, std::string& out);
