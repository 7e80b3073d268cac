#include "hosts/FileOps.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool CloseChecked(int fd) {
  // After an EINTR the descriptor is gone on Linux; retrying could close another one.
  return close(fd) == 0 || errno == EINTR;
}

bool WritePieces(int fd, const ByteSpans& pieces) {
  for (const std::string_view& piece : pieces) {
    if (!WriteAll(fd, piece.data(), piece.size()))
      return false;
  }
  return true;
}

bool OverwriteInPlace(int fd, const ByteSpans& pieces) {
  return lseek(fd, 0, SEEK_SET) == 0 && WritePieces(fd, pieces) &&
         ftruncate(fd, static_cast<off_t>(TotalSize(pieces))) == 0 && fsync(fd) == 0;
}

void SyncFolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

bool AppendToFile(const char* path, const char* data, std::size_t size) {
  bool created = false;
  int fd = open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
  }
  if (fd < 0)
    return false;

  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
  if (!ok && !created && ftruncate(fd, st.st_size) == 0)
    fsync(fd);
  if (!CloseChecked(fd) && ok) {
    ok = false;
    if (!created && truncate(path, st.st_size) != 0)
      ok = false;  // nothing more can be done; the failure is reported
  }
  if (!ok && created)
    unlink(path);
  return ok;
}

bool ReplaceFileContents(const char* path, const ByteSpans& newPieces,
                         const std::string& oldBytes) {
  // Work on the file itself: replacing a symbolic link would turn it into a plain file.
  char real[PATH_MAX];
  if (!realpath(path, real))
    return false;
  // The file itself must be writable by this process, even though a rename
  // into a writable folder would succeed without that right.
  const int target = open(real, O_WRONLY | O_CLOEXEC);
  if (target < 0)
    return false;
  struct stat st;
  if (fstat(target, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(target);
    return false;
  }

  // mkstemp creates the file exclusively, with a name nobody can predict.
  std::string temp = std::string(real) + ".norvane-XXXXXX";
  const int fd = mkstemp(&temp[0]);
  if (fd < 0) {
    close(target);
    return false;
  }
  const bool ownerKept =
      fchown(fd, st.st_uid, st.st_gid) == 0 || (st.st_uid == geteuid() && st.st_gid == getegid());
  bool ok = fchmod(fd, st.st_mode & 07777) == 0 && WritePieces(fd, newPieces) && fsync(fd) == 0;
  ok = CloseChecked(fd) && ok;
  if (!ok) {
    unlink(temp.c_str());
    close(target);
    return false;
  }

  bool replaced = false;
  bool inPlace = !ownerKept;
  if (ownerKept) {
    if (rename(temp.c_str(), real) == 0) {
      replaced = true;
      SyncFolderOf(real);
    } else if (errno == EBUSY || errno == EXDEV) {
      // A bind-mounted file (a container's /etc/hosts) cannot be renamed over.
      inPlace = true;
    }
  }
  if (inPlace) {
    replaced = OverwriteInPlace(target, newPieces);
    if (!replaced)
      OverwriteInPlace(target, ByteSpans{oldBytes});
  }
  if (!replaced || inPlace)
    unlink(temp.c_str());
  close(target);
  return replaced;
}
