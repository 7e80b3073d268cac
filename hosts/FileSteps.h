#pragma once
#include <cstddef>

// Every change the file layer makes to the disk passes through here first.
// Nothing watches in the product; a test may install an observer to record
// the steps (and work out what a power loss at any moment could leave on the
// disk) or to make one step fail as a full disk or a refusing system would.
enum class FileStepKind {
  Create,       // a new, empty file at path, opened as handle
  Open,         // the existing file at path opened for writing as handle
  Write,        // data[0, size) written to handle at offset
  Truncate,     // handle's file cut (or extended) to offset bytes
  Flush,        // handle's data forced to the disk
  Close,        // handle closed
  Rename,       // path moved over target (target replaced when it exists)
  Remove,       // path deleted
  FlushFolder,  // the folder at path forced to the disk (its names and moves)
  Chown,        // handle given the owner of the file it replaces
};

struct FileStep {
  FileStepKind kind;
  const char* path;    // Create, Open, Rename (source), Remove, FlushFolder
  const char* target;  // Rename
  long long handle;    // Create, Open, Write, Truncate, Flush, Close, Chown
  long long offset;    // Write, Truncate
  const char* data;    // Write
  std::size_t size;    // Write
};

class FileStepObserver {
 public:
  virtual ~FileStepObserver() = default;
  // Called before the step is taken (Create and Open: after, when the
  // handle exists). 0 lets it happen; any other value is the system error
  // (errno, or a Windows error code) with which the step then fails, untaken.
  virtual int OnStep(const FileStep& step) = 0;
};

// The observer in use (none unless a test installs one).
void SetFileStepObserver(FileStepObserver* observer);
FileStepObserver* CurrentFileStepObserver();

inline int ObserveFileStep(const FileStep& step) {
  FileStepObserver* observer = CurrentFileStepObserver();
  return observer ? observer->OnStep(step) : 0;
}
