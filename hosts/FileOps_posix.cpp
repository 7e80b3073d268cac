#include "hosts/FileOps.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "hosts/FileFailure.h"
#include "hosts/FileSteps.h"

namespace {

// Each change to the disk is shown to the step observer first, which may
// fail it with an error of its choosing (errno is then set to it).
bool Refused(const FileStep& step) {
  const int error = ObserveFileStep(step);
  if (error != 0)
    errno = error;
  return error != 0;
}

FileStep StepOn(FileStepKind kind, int fd) {
  return FileStep{kind, nullptr, nullptr, fd, 0, nullptr, 0};
}

FileStep StepAt(FileStepKind kind, const char* path, const char* target = nullptr) {
  return FileStep{kind, path, target, -1, 0, nullptr, 0};
}

bool WriteAt(int fd, long long offset, const char* data, std::size_t size) {
  if (Refused(FileStep{FileStepKind::Write, nullptr, nullptr, fd, offset, data, size}))
    return false;
  while (size > 0) {
    const ssize_t put = pwrite(fd, data, size, static_cast<off_t>(offset));
    if (put < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
    offset += put;
  }
  return true;
}

bool CutFile(int fd, long long size) {
  FileStep step = StepOn(FileStepKind::Truncate, fd);
  step.offset = size;
  return !Refused(step) && ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool Flush(int fd) {
  return !Refused(StepOn(FileStepKind::Flush, fd)) && fsync(fd) == 0;
}

bool Close(int fd) {
  ObserveFileStep(StepOn(FileStepKind::Close, fd));
  // After an EINTR the descriptor is gone on Linux; retrying could close another one.
  return close(fd) == 0 || errno == EINTR;
}

void Remove(const std::string& path) {
  if (!Refused(StepAt(FileStepKind::Remove, path.c_str())))
    unlink(path.c_str());
}

bool Rename(const std::string& from, const std::string& to) {
  return !Refused(StepAt(FileStepKind::Rename, from.c_str(), to.c_str())) &&
         rename(from.c_str(), to.c_str()) == 0;
}

std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A rename lasts only once the folder holding the names is on the disk.
void FlushFolder(const std::string& path) {
  const std::string folder = FolderOf(path);
  if (Refused(StepAt(FileStepKind::FlushFolder, folder.c_str())))
    return;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// mkstemp creates the file exclusively, with a name nobody can predict.
int CreateTemp(std::string& pattern) {
  const int fd = mkstemp(&pattern[0]);
  if (fd < 0)
    return -1;
  FileStep step = StepAt(FileStepKind::Create, pattern.c_str());
  step.handle = fd;
  if (Refused(step)) {
    const int error = errno;
    close(fd);
    unlink(pattern.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

int OpenForWriting(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  FileStep step = StepAt(FileStepKind::Open, path.c_str());
  step.handle = fd;
  if (Refused(step)) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// The open file's status; a folder or anything else but a plain file fails
// with EISDIR or EINVAL in errno.
bool StatPlainFile(int fd, struct stat& st) {
  if (fstat(fd, &st) != 0)
    return false;
  if (S_ISREG(st.st_mode))
    return true;
  errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  return false;
}

bool GiveOwner(int fd, const struct stat& st) {
  return !Refused(StepOn(FileStepKind::Chown, fd)) && fchown(fd, st.st_uid, st.st_gid) == 0;
}

bool Fail(const std::string& path) {
  NoteFileFailure(path, errno);
  return false;
}

class FileSink : public BufferedSink {
 public:
  FileSink(int fd, const std::string& path) : BufferedSink(kFileChunk), m_fd(fd), m_path(path) {}

 protected:
  bool WriteOut(long long offset, const char* data, std::size_t size) override {
    if (!WriteAt(m_fd, offset, data, size))
      return Fail(m_path);
#ifdef __linux__
    // Starts the disk writing what has been written so far, a megabyte at a
    // time, while the next bytes are being made: the flush at the end then
    // waits mostly for the last megabyte. A hint: what it does not start, the
    // flush does all the same.
    const long long end = offset + static_cast<long long>(size);
    if (end - m_writingFrom >= kStartWritingEvery) {
      sync_file_range(m_fd, static_cast<off_t>(m_writingFrom),
                      static_cast<off_t>(end - m_writingFrom), SYNC_FILE_RANGE_WRITE);
      m_writingFrom = end;
    }
#endif
    return true;
  }
  bool CutTo(long long size) override {
    return CutFile(m_fd, size) || Fail(m_path);
  }

 private:
  static constexpr long long kStartWritingEvery = 1024 * 1024;
  int m_fd;
  const std::string& m_path;
  long long m_writingFrom = 0;  // where the bytes not yet sent to the disk start
};

// Writes the whole of the file at path over the file open as fd, from the
// start, and cuts it to that length.
bool CopyInto(int fd, const std::string& from, const std::string& to) {
  InputFile in;
  if (in.Open(from.c_str()) != OpenResult::Ok)
    return false;
  FileSink sink(fd, to);
  if (!CopyAll(in, sink, kFileChunk))
    return false;
  // The old file may be longer than the new contents.
  return sink.Finish() && (CutFile(fd, sink.Position()) || Fail(to)) && (Flush(fd) || Fail(to));
}

bool OverwriteWith(int fd, const std::string& bytes) {
  return WriteAt(fd, 0, bytes.data(), bytes.size()) &&
         CutFile(fd, static_cast<long long>(bytes.size())) && Flush(fd);
}

}  // namespace

bool ReplaceFileContents(const char* path, bool createIfMissing, const ContentProducer& produce) {
  ClearFileFailure();
  // Work on the file itself: replacing a symbolic link would turn it into a plain file.
  std::string real = path;
  struct stat st {};
  bool exists = true;
  if (lstat(path, &st) != 0) {
    if (errno != ENOENT || !createIfMissing)
      return Fail(path);
    exists = false;
  } else {
    char resolved[PATH_MAX];
    if (!realpath(path, resolved))
      return Fail(path);
    real = resolved;
  }

  // The file itself must be writable by this process, even though a rename
  // into a writable folder would succeed without that right.
  int target = -1;
  InputFile old;
  if (exists) {
    target = OpenForWriting(real);
    if (target < 0)
      return Fail(real);
    if (!StatPlainFile(target, st)) {
      Fail(real);
      Close(target);
      return false;
    }
    if (old.Open(real.c_str()) != OpenResult::Ok) {
      Close(target);
      return false;
    }
    old.DropPagesAsRead();
  }

  std::string temp = real + ".norvane-XXXXXX";
  const int fd = CreateTemp(temp);
  if (fd < 0) {
    Fail(temp);
    NoteNoRoomBeside();
    if (target >= 0)
      Close(target);
    return false;
  }
  bool ownerKept = true;
  if (exists)
    ownerKept = GiveOwner(fd, st) || (st.st_uid == geteuid() && st.st_gid == getegid());
  // A new hosts file must be readable by every program that resolves names.
  const mode_t mode = exists ? (st.st_mode & 07777) : 0644;
  bool ok = fchmod(fd, mode) == 0 || Fail(temp);
  if (ok) {
    FileSink sink(fd, temp);
    ok = produce(exists ? &old : nullptr, sink) && sink.Finish() && (Flush(fd) || Fail(temp));
  }
  ok = (Close(fd) || Fail(temp)) && ok;
  if (!ok) {
    Remove(temp);
    if (target >= 0)
      Close(target);
    return false;
  }

  bool replaced = false;
  bool inPlace = !ownerKept;
  if (ownerKept) {
    if (Rename(temp, real)) {
      replaced = true;
      FlushFolder(real);
    } else if (exists && (errno == EBUSY || errno == EXDEV)) {
      // A bind-mounted file (a container's /etc/hosts) cannot be renamed over.
      inPlace = true;
    } else {
      Fail(real);
    }
  }
  if (inPlace) {
    std::string oldBytes;
    if (ReadFileBytes(real.c_str(), oldBytes) == OpenResult::Ok) {
      replaced = CopyInto(target, temp, real);
      if (!replaced)
        OverwriteWith(target, oldBytes);
    }
  }
  if (!replaced || inPlace)
    Remove(temp);
  if (target >= 0)
    Close(target);
  return replaced;
}

bool AppendToFile(const char* path, const char* data, std::size_t size) {
  ClearFileFailure();
  const int fd = OpenForWriting(path);
  if (fd < 0)
    return Fail(path);
  struct stat st;
  if (!StatPlainFile(fd, st)) {
    Fail(path);
    Close(fd);
    return false;
  }
  const long long oldSize = static_cast<long long>(st.st_size);
  bool ok = (WriteAt(fd, oldSize, data, size) && Flush(fd)) || Fail(path);
  if (!ok && CutFile(fd, oldSize))
    Flush(fd);
  ok = (Close(fd) || Fail(path)) && ok;
  return ok;
}
