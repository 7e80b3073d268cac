#include "hosts/HostsFile.h"

#include <cstring>
#include <string>
#include <vector>

#include "hosts/BlockSection.h"
#include "hosts/FileOps.h"
#include "hosts/InputFile.h"
#include "hosts/KeyFinder.h"
#include "hosts/SectionStripper.h"

int IsAdBlockActive(const char* path) {
  InputFile file;
  if (file.Open(path) != OpenResult::Ok)
    return 0;
  static const KeyFinder finder(kStartKey);
  // Read in chunks and stop at the first start line. The last few bytes of
  // a chunk are carried over, so a key split between two reads is found.
  const std::size_t chunk = 256 * 1024;
  const std::size_t carry = finder.Length() - 1;
  std::vector<char> buffer(chunk + carry);
  std::size_t kept = 0;
  for (;;) {
    const long got = file.Read(buffer.data() + kept, chunk);
    if (got <= 0)
      return 0;
    const std::size_t total = kept + static_cast<std::size_t>(got);
    if (finder.Find(buffer.data(), total) != KeyFinder::npos)
      return 1;
    kept = total < carry ? total : carry;
    std::memmove(buffer.data(), buffer.data() + total - kept, kept);
  }
}

namespace {

// The old bytes as they are, then the section.
bool CopyThenSection(InputFile* old, ByteSink& out) {
  if (old && !CopyAll(*old, out, kFileChunk))
    return false;
  const std::string section = BuildBlockSection(kSystemLineEnds);
  return out.Put(section.data(), section.size());
}

}  // namespace

int AddBlockSection(const char* path) {
  // Written as a whole new copy and swapped in, so that a failure or a power
  // loss midway never leaves half a section behind.
  return ReplaceFileContents(path, true, CopyThenSection) ? 1 : 0;
}

int RemoveBlockSection(const char* path) {
  return ReplaceFileContents(path, false,
                             [](InputFile* old, ByteSink& out) {
                               return SectionStripper(kSystemLineEnds).Run(*old, out);
                             })
             ? 1
             : 0;
}
