#include "hosts/BlockSequence.h"

#include <string>

#include "hosts/BlockSection.h"
#include "hosts/FileOps.h"
#include "hosts/HostsFile.h"
#include "hosts/InputFile.h"

namespace {

// True when the pieces, one after the other, are exactly the bytes.
bool SameBytes(const ByteSpans& pieces, const std::string& bytes) {
  if (TotalSize(pieces) != bytes.size())
    return false;
  std::size_t at = 0;
  for (const std::string_view& piece : pieces) {
    if (bytes.compare(at, piece.size(), piece) != 0)
      return false;
    at += piece.size();
  }
  return true;
}

int ClearReadOnly(const char* path) {
  if (!IsReadOnlyFile(path))
    return 0;
  SetReadOnlyFile(path, 0);  // if this fails, the write below fails and says so
  return 1;
}

// The bytes of "remove, then append" computed in memory and written in one
// replacement, so that no failure can leave the section removed but not
// added back. A file with nothing to remove is simply appended to.
int BlockHostsFile(const char* path) {
  std::string old;
  if (ReadFileBytes(path, old) != OpenResult::Ok)
    return AddBlockSection(path);  // a missing file is created by the append
  std::string rewritten;
  ByteSpans pieces = StrippedPieces(old, kSystemLineEnds, rewritten);
  if (SameBytes(pieces, old))
    return AddBlockSection(path);
  const std::string section = BuildBlockSection(kSystemLineEnds);
  pieces.emplace_back(section);
  return ReplaceFileContents(path, pieces, old) ? 1 : 0;
}

}  // namespace

SequenceResult RunBlockSequence(const char* hostsPath) {
  SequenceResult result{0, 0};
  result.clearedReadOnly = ClearReadOnly(hostsPath);
  result.succeeded = BlockHostsFile(hostsPath);
  return result;
}

SequenceResult RunUnblockSequence(const char* hostsPath) {
  SequenceResult result{0, 0};
  result.clearedReadOnly = ClearReadOnly(hostsPath);
  result.succeeded = RemoveBlockSection(hostsPath);
  return result;
}

void FinishSequence(const char* hostsPath, const SequenceResult& result) {
  if (result.clearedReadOnly)
    SetReadOnlyFile(hostsPath, 1);
}
