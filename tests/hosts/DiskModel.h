#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/hosts/StepRecorder.h"

// What a disk may hold after a power loss, worked out from the steps a file
// layer took. Data written to a file and not yet flushed may be lost, or
// written only in part (in whole blocks, in the order written); a change of
// names (create, move, remove) not yet made lasting by a flush of the folder
// may not have happened (changes of names last in the order made). A flush
// of a file makes its data last, not its name. The fixtures keep every file
// in one folder, so a folder flush makes every change of names last.
class DiskModel {
 public:
  static constexpr const char* kMissing = "<missing>";

  explicit DiskModel(std::size_t block) : m_block(block) {}

  // A file already on the disk before the steps, flushed.
  void AddFile(const std::string& path, const std::string& bytes);

  void Apply(const RecordedStep& step);

  // Every content the file at path may have after a power loss now
  // (kMissing where it may not exist).
  std::set<std::string> PossibleContents(const std::string& path) const;

 private:
  struct DataChange {
    bool cut;  // a truncate to offset; else data written at offset
    long long offset;
    std::string data;
  };
  struct Inode {
    std::string lasting;
    std::string now;
    std::vector<DataChange> pending;
  };
  struct NameChange {
    std::string from;  // empty for a new name
    std::string to;    // empty for a removal
    int inode;
  };

  static void ApplyData(std::string& bytes, const DataChange& change, std::size_t upTo);
  std::set<std::string> PossibleData(const Inode& inode) const;

  std::size_t m_block;
  std::vector<Inode> m_inodes;
  std::map<std::string, int> m_lastingNames;
  std::map<std::string, int> m_names;
  std::vector<NameChange> m_pendingNames;
  std::map<long long, int> m_handles;
};
