#pragma once
#include <cstddef>
#include <string>

enum class OpenResult { Ok, Missing, Failed };

// A file opened for reading in binary, so every byte arrives as it is on disk
// (a text-mode reader on Windows stops at Ctrl-Z). Other programs may keep
// reading and writing the file meanwhile.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Missing when the path names nothing; Failed when it cannot be read
  // (a directory, no right to read, locked by another program).
  OpenResult Open(const char* path);

  // Bytes read into buffer (0 at the end of the file), or -1 on an error.
  long Read(char* buffer, std::size_t size);

  // Size in bytes, or -1 when unknown; a hint only.
  long long Size() const;

 private:
  void Close();

#ifdef _WIN32
  void* m_handle = nullptr;
#else
  int m_fd = -1;
#endif
};

// The whole file; out is left empty unless the result is Ok.
OpenResult ReadFileBytes(const char* path, std::string& out);
