/*
 * Reads a whole file into a string that grows by doubling, and discards any partial data on a read
 * error.
 */
#include "hosts/InputFile.h"

OpenResult ReadFileBytes(const char* path, std::string& out) {
  out.clear();
  InputFile file;
  const OpenResult opened = file.Open(path);
  if (opened != OpenResult::Ok)
    return opened;

  // Read into the size the file reports, then keep going: it may grow.
  const long long hint = file.Size();
  std::size_t used = 0;
  // One byte past the reported size: a file that has not grown leaves the buffer short of full, so
  // the next read returns 0 without a resize.
  out.resize(hint > 0 ? static_cast<std::size_t>(hint) + 1 : 64 * 1024);
  for (;;) {
    if (used == out.size())
      out.resize(out.size() * 2);
    const long got = file.Read(&out[used], out.size() - used);
    if (got < 0) {
      out.clear();
      return OpenResult::Failed;
    }
    if (got == 0)
      break;
    used += static_cast<std::size_t>(got);
  }
  out.resize(used);
  return OpenResult::Ok;
}
