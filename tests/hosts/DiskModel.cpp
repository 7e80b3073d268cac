/*
 * Replays recorded file steps on an in-memory disk and lists what a power loss could leave. Each
 * inode holds now (what the process sees), lasting (what the last flush secured) and the data
 * changes since that flush. Names are kept twice, as current and lasting, with the name changes
 * made since the last folder flush queued in order. Apply updates the current view and queues each
 * change; Flush and FlushFolder make them lasting. PossibleContents combines every prefix of the
 * pending name changes with every whole or torn prefix of pending data.
 */
#include "tests/hosts/DiskModel.h"

void DiskModel::AddFile(const std::string& path, const std::string& bytes) {
  m_inodes.push_back(Inode{bytes, bytes, {}});
  // A file present before the steps counts as flushed, in both its data and its name.
  m_names[path] = m_lastingNames[path] = static_cast<int>(m_inodes.size() - 1);
}

// A cut truncates, or pads with NUL, up to offset. A write copies its first upTo bytes,
// zero-filling any gap first. For example, an empty file written "new!" at 0 with upTo 2 becomes
// "ne".
void DiskModel::ApplyData(std::string& bytes, const DataChange& change, std::size_t upTo) {
  const std::size_t at = static_cast<std::size_t>(change.offset);
  if (change.cut) {
    bytes.resize(at, '\0');
    return;
  }
  const std::size_t size = upTo < change.data.size() ? upTo : change.data.size();
  if (bytes.size() < at + size)
    bytes.resize(at + size, '\0');
  bytes.replace(at, size, change.data, 0, size);
}

void DiskModel::Apply(const RecordedStep& step) {
  if (step.refusedWith != 0)
    return;  // it did not happen
  switch (step.kind) {
    case FileStepKind::Create: {
      m_inodes.push_back(Inode{});
      const int inode = static_cast<int>(m_inodes.size() - 1);
      m_names[step.path] = inode;
      m_pendingNames.push_back(NameChange{"", step.path, inode});
      m_handles[step.handle] = inode;
      break;
    }
    case FileStepKind::Open:
      // std::map::at throws if the path has no current name.
      m_handles[step.handle] = m_names.at(step.path);
      break;
    case FileStepKind::Write:
    case FileStepKind::Truncate: {
      Inode& inode = m_inodes[m_handles.at(step.handle)];
      const DataChange change{step.kind == FileStepKind::Truncate, step.offset, step.data};
      // The process sees the whole change at once. Only the copy kept in pending can later be lost
      // or torn.
      ApplyData(inode.now, change, change.data.size());
      inode.pending.push_back(change);
      break;
    }
    case FileStepKind::Flush: {
      Inode& inode = m_inodes[m_handles.at(step.handle)];
      // Data lasts from here on, but a new name still waits for a folder flush.
      inode.lasting = inode.now;
      inode.pending.clear();
      break;
    }
    case FileStepKind::Close:
      m_handles.erase(step.handle);
      break;
    case FileStepKind::Rename: {
      const int inode = m_names.at(step.path);
      m_names.erase(step.path);
      m_names[step.target] = inode;
      m_pendingNames.push_back(NameChange{step.path, step.target, inode});
      break;
    }
    // Removing a name that does not exist is ignored.
    case FileStepKind::Remove: {
      auto it = m_names.find(step.path);
      if (it != m_names.end()) {
        m_pendingNames.push_back(NameChange{step.path, "", it->second});
        m_names.erase(it);
      }
      break;
    }
    case FileStepKind::FlushFolder:
      // Valid only because every file sits in one folder, as the header states.
      m_lastingNames = m_names;
      m_pendingNames.clear();
      break;
    case FileStepKind::Chown:
      break;
  }
}

std::set<std::string> DiskModel::PossibleData(const Inode& inode) const {
  std::set<std::string> out;
  std::string bytes = inode.lasting;
  out.insert(bytes);
  for (const DataChange& change : inode.pending) {
    // A write may have reached the disk in part: its first blocks.
    if (!change.cut) {
      // Torn states are whole-block prefixes shorter than the data: block 2 with "new!" adds only
      // "ne". A write no longer than one block is either missing or whole.
      for (std::size_t part = m_block; part < change.data.size(); part += m_block) {
        std::string torn = bytes;
        ApplyData(torn, change, part);
        out.insert(torn);
      }
    }
    ApplyData(bytes, change, change.data.size());
    out.insert(bytes);
  }
  return out;
}

std::set<std::string> DiskModel::PossibleContents(const std::string& path) const {
  std::set<std::string> out;
  std::map<std::string, int> names = m_lastingNames;
  // Step 0 checks the lasting names alone. Each later step applies one more pending change, in
  // order, until all have been applied.
  for (std::size_t lasting = 0;; ++lasting) {
    auto it = names.find(path);
    if (it == names.end()) {
      out.insert(kMissing);
    } else {
      const std::set<std::string> data = PossibleData(m_inodes[it->second]);
      out.insert(data.begin(), data.end());
    }
    if (lasting == m_pendingNames.size())
      break;
    const NameChange& change = m_pendingNames[lasting];
    if (!change.from.empty())
      names.erase(change.from);
    if (!change.to.empty())
      names[change.to] = change.inode;
  }
  return out;
}
