/*
 * Implements InputFile over a POSIX descriptor. Open rejects directories and reports a missing
 * path as Missing. Read retries interrupted calls and tracks the position; after DropPagesAsRead,
 * Read also asks the kernel to release pages already read, in megabyte steps. Failures pass errno
 * to NoteFileFailure.
 */
#include "hosts/InputFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hosts/FileFailure.h"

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
  m_path = path;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    NoteFileFailure(m_path, error);
    // ENOTDIR covers a path whose directory part names a file, so that case counts as missing, not
    // failed.
    return (error == ENOENT || error == ENOTDIR) ? OpenResult::Missing : OpenResult::Failed;
  }
  struct stat st;
  // open() succeeds on a directory; only a read would fail.
  const bool statted = fstat(fd, &st) == 0;
  if (!statted || S_ISDIR(st.st_mode)) {
    NoteFileFailure(m_path, statted ? EISDIR : errno);
    close(fd);
    return OpenResult::Failed;
  }
  m_fd = fd;
  m_position = 0;
  m_droppedTo = 0;
  return OpenResult::Ok;
}

long InputFile::Read(char* buffer, std::size_t size) {
  if (m_fd < 0)
    return -1;
  // The clamp keeps the count that read returns within the long result.
  if (size > static_cast<std::size_t>(LONG_MAX))
    size = static_cast<std::size_t>(LONG_MAX);
  for (;;) {
    const ssize_t got = read(m_fd, buffer, size);
    if (got >= 0) {
      m_position += got;
      if (m_dropPagesAsRead)
        DropPagesBefore(m_position);
      return static_cast<long>(got);
    }
    if (errno != EINTR) {
      NoteFileFailure(m_path, errno);
      return -1;
    }
  }
}

bool InputFile::Seek(long long offset) {
  if (m_fd >= 0 && lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) == offset) {
    m_position = offset;
    return true;
  }
  NoteFileFailure(m_path, errno);
  return false;
}

long long InputFile::Size() const {
  struct stat st;
  if (m_fd < 0 || fstat(m_fd, &st) != 0)
    return -1;
  return static_cast<long long>(st.st_size);
}

void InputFile::DropPagesBefore(long long offset) {
#ifdef POSIX_FADV_DONTNEED
  // Whole pages only, and a megabyte at a time: one call per read would cost more than it frees.
  const long long end = offset & ~static_cast<long long>(4095);
  // Example: after a read reaching offset 1,050,000, end rounds down to 1,048,576, so with
  // m_droppedTo at 0 the first megabyte is released and m_droppedTo becomes 1,048,576.
  if (end - m_droppedTo >= 1024 * 1024) {
    posix_fadvise(m_fd, static_cast<off_t>(m_droppedTo), static_cast<off_t>(end - m_droppedTo),
                  POSIX_FADV_DONTNEED);
    m_droppedTo = end;
  }
#else
  (void)offset;
#endif
}
