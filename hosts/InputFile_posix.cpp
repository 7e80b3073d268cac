#include "hosts/InputFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

InputFile::~InputFile() {
  Close();
}

void InputFile::Close() {
  if (m_fd >= 0)
    close(m_fd);
  m_fd = -1;
}

OpenResult InputFile::Open(const char* path) {
  Close();
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return (errno == ENOENT || errno == ENOTDIR) ? OpenResult::Missing : OpenResult::Failed;
  struct stat st;
  // open() succeeds on a directory; only a read would fail.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return OpenResult::Failed;
  }
  m_fd = fd;
  return OpenResult::Ok;
}

long InputFile::Read(char* buffer, std::size_t size) {
  if (m_fd < 0)
    return -1;
  if (size > static_cast<std::size_t>(LONG_MAX))
    size = static_cast<std::size_t>(LONG_MAX);
  for (;;) {
    const ssize_t got = read(m_fd, buffer, size);
    if (got >= 0)
      return static_cast<long>(got);
    if (errno != EINTR)
      return -1;
  }
}

long long InputFile::Size() const {
  struct stat st;
  if (m_fd < 0 || fstat(m_fd, &st) != 0)
    return -1;
  return static_cast<long long>(st.st_size);
}
