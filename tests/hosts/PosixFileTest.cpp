// File behaviour that only POSIX systems show: modes, owners, links and a
// file-size limit.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hosts/BlockSection.h"
#include "hosts/BlockSequence.h"
#include "hosts/HostsFile.h"
#include "tests/hosts/TempFolder.h"

namespace {

// When stat fails, this records a non-fatal failure naming the path and still returns a zeroed
// record, so callers always have a value to compare.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

// Writes past the limit fail with EFBIG instead of killing the process.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered; the hard limit copied from m_old stays as it was. Ignoring
  // SIGXFSZ must happen before any write passes the limit.
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    struct rlimit limit = m_old;
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  // Puts back both limits as they were before construction, when the scope holding the object
  // ends.
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

 private:
  struct rlimit m_old;
};

class PosixFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string hosts = folder.File("hosts");
  // A section between two user lines, with its line ends kept as built. After removal, the
  // section's leading line end remains as one empty line between the user lines.
  std::string blocked = "127.0.0.1 localhost\n" + BuildBlockSection(LineEnds::Keep) + "mine\n";
};

// The inode number differs afterwards, so the file was replaced by a new one rather than rewritten
// in place. Its mode and owner must still match the old file.
TEST_F(PosixFileTest, RemoveKeepsModeAndOwnerAndReplacesAtomically) {
  WriteBytes(hosts, blocked);
  ASSERT_EQ(chmod(hosts.c_str(), 0640), 0);
  // Changing the owner needs root, so ordinary runs only check that the owner stays the same.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(hosts.c_str(), 65534, 65534), 0);
  }
  const struct stat before = StatOf(hosts);

  ASSERT_EQ(RemoveBlockSection(hosts.c_str()), 1);
  const struct stat after = StatOf(hosts);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_NE(after.st_ino, before.st_ino) << "not replaced by a new file";
  EXPECT_EQ(Slurp(hosts), "127.0.0.1 localhost\n\nmine\n");
  EXPECT_EQ(folder.Listing(), "hosts");
}

// The link must still be a link afterwards while its target receives the new text, and no third
// file appears.
TEST_F(PosixFileTest, RemoveThroughASymlinkUpdatesItsTarget) {
  const std::string real = folder.File("real-hosts");
  WriteBytes(real, blocked);
  ASSERT_EQ(symlink("real-hosts", hosts.c_str()), 0);
  ASSERT_EQ(RemoveBlockSection(hosts.c_str()), 1);
  struct stat st {};
  ASSERT_EQ(lstat(hosts.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Slurp(real), "127.0.0.1 localhost\n\nmine\n");
  EXPECT_EQ(folder.Listing(), "hosts real-hosts");
}

// Setting read-only clears every write bit, so 0754 becomes 0554. Clearing it brings back the
// owner's write bit, which gives 0754 again here.
TEST_F(PosixFileTest, ReadOnlyMeansNoWriteBitAndClearingRestoresOwnerWrite) {
  WriteBytes(hosts, "x\n");
  ASSERT_EQ(chmod(hosts.c_str(), 0754), 0);
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 1);
  EXPECT_EQ(StatOf(hosts).st_mode & 07777, 0554u);
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 1);
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 0), 1);
  EXPECT_EQ(StatOf(hosts).st_mode & 07777, 0754u);

  ASSERT_EQ(chmod(hosts.c_str(), 0464), 0);  // group may write: not read-only
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 0);
}

// A 200-byte limit lets part of the section be appended before the write fails. The add then
// reports 0 and the file is back at its old length.
TEST_F(PosixFileTest, AppendCutShortByTheSizeLimitLeavesTheOldLength) {
  WriteBytes(hosts, "127.0.0.1 localhost\n");
  {
    FileSizeLimit limit(200);  // room for part of the section only
    EXPECT_EQ(AddBlockSection(hosts.c_str()), 0);
  }
  EXPECT_EQ(Slurp(hosts), "127.0.0.1 localhost\n");
}

// With a 10-byte limit, neither sequence can write its new file. Both return 0, the unblock
// reports that it cleared the 0444 mode, and each FinishSequence call puts that mode back.
TEST_F(PosixFileTest, FailedRewriteChangesNothingAndLeavesNoTempFile) {
  WriteBytes(hosts, blocked);
  ASSERT_EQ(chmod(hosts.c_str(), 0444), 0);
  {
    FileSizeLimit limit(10);  // less than either new file
    const SequenceResult block = RunBlockSequence(hosts.c_str());
    EXPECT_EQ(block.succeeded, 0);
    FinishSequence(hosts.c_str(), block);
    const SequenceResult unblock = RunUnblockSequence(hosts.c_str());
    EXPECT_EQ(unblock.succeeded, 0);
    EXPECT_EQ(unblock.clearedReadOnly, 1);
    FinishSequence(hosts.c_str(), unblock);
  }
  EXPECT_EQ(Slurp(hosts), blocked);
  EXPECT_EQ(folder.Listing(), "hosts");
  // The protection the sequences cleared is back after the failures.
  EXPECT_EQ(StatOf(hosts).st_mode & 07777, 0444u);
}

// The 1000-byte limit fits the short file but not the section. The failed block leaves the
// original text, still without a final line end.
TEST_F(PosixFileTest, FailedBlockOnAFileWithoutSectionKeepsTheFile) {
  WriteBytes(hosts, "127.0.0.1 localhost");
  {
    FileSizeLimit limit(1000);
    EXPECT_EQ(RunBlockSequence(hosts.c_str()).succeeded, 0);
  }
  EXPECT_EQ(Slurp(hosts), "127.0.0.1 localhost");
}

}  // namespace
