#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The two ways the engine changes a file. Both are all or nothing: on failure
// the file is left byte for byte as it was and false is returned.

// Appends the bytes at the end of the file, creating the file when it does
// not exist. The data is flushed to disk before success is reported; a failed
// write cuts the file back to its old length (or removes the file it created).
bool AppendToFile(const char* path, const char* data, std::size_t size);

// Replaces the contents of an existing file with newPieces, written one after
// the other (so kept parts of a large file are written from where they were
// read), keeping its attributes, ACL, owner and mode: the complete copy is
// written to a uniquely named temporary file beside it, flushed, then moved
// over it atomically.
// Where that is impossible (a bind-mounted file, a file another program keeps
// open) the file is overwritten in place from the complete copy, and put back
// from oldBytes if that fails midway. The temporary file never stays behind.
using ByteSpans = std::vector<std::string_view>;
bool ReplaceFileContents(const char* path, const ByteSpans& newPieces, const std::string& oldBytes);

inline std::size_t TotalSize(const ByteSpans& pieces) {
  std::size_t total = 0;
  for (const std::string_view& piece : pieces)
    total += piece.size();
  return total;
}
