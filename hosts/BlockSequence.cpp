#include "hosts/BlockSequence.h"

#include <string>

#include "hosts/BlockSection.h"
#include "hosts/FileFailure.h"
#include "hosts/FileOps.h"
#include "hosts/HostsFile.h"
#include "hosts/InputFile.h"
#include "hosts/SectionStripper.h"

namespace {

// A sink that only compares what it is given with the bytes of a file.
class SameBytesSink : public ByteSink {
 public:
  explicit SameBytesSink(InputFile& file) : m_file(file) {}
  bool Put(const char* data, std::size_t size) override {
    m_chunk.resize(size);
    std::size_t got = 0;
    while (m_same && got < size) {
      const long n = m_file.Read(&m_chunk[got], size - got);
      if (n <= 0)
        m_same = false;
      else
        got += static_cast<std::size_t>(n);
    }
    m_same = m_same && m_chunk.compare(0, size, data, size) == 0;
    m_at += static_cast<long long>(size);
    return m_same;  // stop at the first difference
  }
  long long Position() const override { return m_at; }
  bool Rewind(long long) override { return m_same = false; }
  bool AtEnd() {
    char c;
    return m_same && m_file.Read(&c, 1) == 0;
  }

 private:
  InputFile& m_file;
  std::string m_chunk;
  long long m_at = 0;
  bool m_same = true;
};

// True when taking out the block sections would leave the file as it is
// (no section, and line ends the platform keeps); read twice, side by side.
bool StaysAsItIs(const char* path) {
  InputFile source;
  InputFile copy;
  if (source.Open(path) != OpenResult::Ok || copy.Open(path) != OpenResult::Ok)
    return false;
  SameBytesSink sink(copy);
  return SectionStripper(kSystemLineEnds).Run(source, sink) && sink.AtEnd();
}

int ClearReadOnly(const char* path) {
  if (!IsReadOnlyFile(path))
    return 0;
  SetReadOnlyFile(path, 0);  // if this fails, the write below fails and says so
  return 1;
}

// "Remove, then append" as one replacement: the file without its sections,
// then a fresh section, written in one pass into the new copy. No failure can
// leave the section removed but not added back, and a missing file is
// created holding the section only.
int BlockHostsFile(const char* path) {
  const std::string section = BuildBlockSection(kSystemLineEnds);
  if (ReplaceFileContents(path, true, [&section](InputFile* old, ByteSink& out) {
        if (old && !SectionStripper(kSystemLineEnds).Run(*old, out))
          return false;
        return out.Put(section.data(), section.size());
      }))
    return 1;
  // A folder that takes no new file still allows a file with nothing to take
  // out to be blocked: the section is appended in place.
  if (!LastFileFailure().noRoomBeside || !StaysAsItIs(path))
    return 0;
  return AppendToFile(path, section.data(), section.size()) ? 1 : 0;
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
