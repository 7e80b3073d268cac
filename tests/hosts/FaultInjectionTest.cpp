// Writes that fail at the first, a middle and the last chunk, on the new copy
// and on the overwrite in place; the move that the system leaves half done on
// Windows; the owner that cannot be given on POSIX. The failures are made in
// the file layer itself, on real files: after each one the hosts file must be
// exactly as it was (bytes, mode, owner, read-only protection), nothing may be
// left beside it, and the failure must be reported with its reason.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "hosts/BlockSection.h"
#include "hosts/BlockSequence.h"
#include "hosts/FileFailure.h"
#include "hosts/FileOps.h"
#include "hosts/HostsFile.h"
#include "tests/hosts/StepRecorder.h"
#include "tests/hosts/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
constexpr int kCannotSwap = ERROR_SHARING_VIOLATION;
constexpr int kDiskFull = ERROR_DISK_FULL;
#else
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
constexpr int kCannotSwap = EBUSY;
constexpr int kDiskFull = ENOSPC;
#endif

namespace {

enum class Op { Block, Unblock };
enum class Where { NewCopy, InPlace };
enum class Which { First, Middle, Last };

struct FaultCase {
  Op op;
  Where where;
  Which which;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << (c.op == Op::Block ? "Block" : "Unblock")
      << (c.where == Where::NewCopy ? "NewCopy" : "InPlace")
      << (c.which == Which::First    ? "First"
          : c.which == Which::Middle ? "Middle"
                                     : "Last");
}

// Fails the n-th write to the new copy (handles created by the file layer)
// or to the file itself (handles opened on it); with InPlace the move is
// refused first, as for a bind-mounted or held file. Only that one write
// fails, so that the rollback that follows can run.
class FaultPlan {
 public:
  FaultPlan(Where where, int failAt) : m_where(where), m_failAt(failAt) {}

  int operator()(const FileStep& step, int) {
    switch (step.kind) {
      case FileStepKind::Create:
        m_copies.insert(step.handle);
        return 0;
      case FileStepKind::Open:
        m_targets.insert(step.handle);
        return 0;
      case FileStepKind::Rename:
        return m_where == Where::InPlace ? kCannotSwap : 0;
      case FileStepKind::Write: {
        const std::set<long long>& aimed = m_where == Where::NewCopy ? m_copies : m_targets;
        if (!aimed.count(step.handle))
          return 0;
        ++m_writes;
        return m_writes == m_failAt ? kDiskFull : 0;
      }
      default:
        return 0;
    }
  }
  int Writes() const { return m_writes; }

 private:
  Where m_where;
  int m_failAt;
  int m_writes = 0;
  std::set<long long> m_copies;
  std::set<long long> m_targets;
};

// A hosts file of several chunks with a section near its start, so that
// the first chunk written already changes bytes.
std::string LargeHosts() {
  std::string user;
  for (int i = 0; user.size() < 3 * kFileChunk; ++i)
    user += "127.0.0.1 host" + std::to_string(i) + ".lan.example # a line of the user's own\n";
  return Lines("127.0.0.1 localhost\n") + BuildBlockSection(kSystemLineEnds) + Lines(user);
}

SequenceResult RunOp(Op op, const std::string& path) {
  return op == Op::Block ? RunBlockSequence(path.c_str()) : RunUnblockSequence(path.c_str());
}

struct FileState {
  std::string bytes;
  int readOnly;
#ifndef _WIN32
  struct stat st;
#endif
};

FileState StateOf(const std::string& path) {
  FileState state{};
  state.bytes = Slurp(path);
  state.readOnly = IsReadOnlyFile(path.c_str());
#ifndef _WIN32
  EXPECT_EQ(stat(path.c_str(), &state.st), 0);
#endif
  return state;
}

void ExpectSame(const FileState& was, const FileState& is) {
  EXPECT_TRUE(is.bytes == was.bytes)
      << "the bytes changed: " << is.bytes.size() << " now, " << was.bytes.size() << " before";
  EXPECT_EQ(is.readOnly, was.readOnly);
#ifndef _WIN32
  EXPECT_EQ(is.st.st_mode, was.st.st_mode);
  EXPECT_EQ(is.st.st_uid, was.st.st_uid);
  EXPECT_EQ(is.st.st_gid, was.st.st_gid);
  EXPECT_EQ(is.st.st_ino, was.st.st_ino);
#endif
}

class FaultInjectionTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultInjectionTest, AFailedWriteLeavesTheFileAsItWas) {
  const FaultCase& c = GetParam();
  const std::string text = LargeHosts();

  // How many writes the operation makes there, counted on a copy.
  int writes = 0;
  {
    TempFolder scratch;
    const std::string copy = scratch.File("hosts");
    WriteBytes(copy, text);
    FaultPlan counting(c.where, 0);
    StepRecorder recorder(std::ref(counting));
    ASSERT_EQ(RunOp(c.op, copy).succeeded, 1);
    writes = counting.Writes();
  }
  ASSERT_GE(writes, 3) << "too few chunks to tell first, middle and last apart";
  const int failAt = c.which == Which::First    ? 1
                     : c.which == Which::Middle ? (writes + 1) / 2
                                                : writes;

  TempFolder folder;
  const std::string hosts = folder.File("hosts");
  WriteBytes(hosts, text);
#ifndef _WIN32
  if (geteuid() == 0) {
    ASSERT_EQ(chown(hosts.c_str(), 65534, 65534), 0);  // an owner the copy must be given
  }
#endif
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 1);
  const FileState before = StateOf(hosts);

  SequenceResult result;
  {
    FaultPlan plan(c.where, failAt);
    StepRecorder recorder(std::ref(plan));
    result = RunOp(c.op, hosts);
  }
  EXPECT_EQ(result.succeeded, 0);
  EXPECT_EQ(result.clearedReadOnly, 1);
  EXPECT_EQ(LastFileFailure().code, kDiskFull);
  FinishSequence(hosts.c_str(), result);
  ExpectSame(before, StateOf(hosts));
  EXPECT_EQ(folder.Listing(), "hosts");
}

std::vector<FaultCase> FaultCases() {
  std::vector<FaultCase> cases;
  for (Op op : {Op::Block, Op::Unblock})
    for (Where where : {Where::NewCopy, Where::InPlace})
      for (Which which : {Which::First, Which::Middle, Which::Last})
        cases.push_back(FaultCase{op, where, which});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Writes, FaultInjectionTest, ::testing::ValuesIn(FaultCases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

TEST(FaultInjection, AFailedFlushOrAppendLeavesTheFileAsItWas) {
  // The flush of the new copy, and the append used where no copy fits.
  TempFolder folder;
  const std::string hosts = folder.File("hosts");
  const std::string text = Lines("127.0.0.1 localhost\n");
  WriteBytes(hosts, text);
  {
    StepRecorder recorder(
        [](const FileStep& step, int) { return step.kind == FileStepKind::Flush ? kDiskFull : 0; });
    EXPECT_EQ(RemoveBlockSection(hosts.c_str()), 0);
    EXPECT_EQ(LastFileFailure().code, kDiskFull);
    const std::string section = BuildBlockSection(kSystemLineEnds);
    EXPECT_FALSE(AppendToFile(hosts.c_str(), section.data(), section.size()));
  }
  EXPECT_EQ(Slurp(hosts), text);
  EXPECT_EQ(folder.Listing(), "hosts");
}

#ifndef _WIN32
// A file this process may write but cannot give its owner to a new copy (as
// a member of a group that may write it): it is overwritten in place.
class CannotChown : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0)
      GTEST_SKIP() << "needs root to give the file another owner";
    WriteBytes(hosts, blocked);
    ASSERT_EQ(chown(hosts.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(hosts.c_str(), 0664), 0);
  }
  static int RefuseChown(const FileStep& step, int) {
    return step.kind == FileStepKind::Chown ? EPERM : 0;
  }

  TempFolder folder;
  std::string hosts = folder.File("hosts");
  std::string blocked = LargeHosts();
};

TEST_F(CannotChown, TheFileIsOverwrittenInPlaceKeepingItsOwner) {
  const FileState before = StateOf(hosts);
  {
    StepRecorder recorder(RefuseChown);
    ASSERT_EQ(RemoveBlockSection(hosts.c_str()), 1);
    EXPECT_EQ(recorder.Count(FileStepKind::Rename), 0);
  }
  const FileState after = StateOf(hosts);
  EXPECT_EQ(after.bytes, StripBlockSections(blocked, kSystemLineEnds));
  EXPECT_EQ(after.st.st_ino, before.st.st_ino);
  EXPECT_EQ(after.st.st_uid, 65534u);
  EXPECT_EQ(after.st.st_mode, before.st.st_mode);
  EXPECT_EQ(folder.Listing(), "hosts");
}

TEST_F(CannotChown, AFailedOverwriteIsRolledBack) {
  const FileState before = StateOf(hosts);
  {
    std::set<long long> targets;
    int writes = 0;
    StepRecorder recorder([&](const FileStep& step, int) {
      if (step.kind == FileStepKind::Open)
        targets.insert(step.handle);
      if (step.kind == FileStepKind::Write && targets.count(step.handle) && ++writes == 2)
        return ENOSPC;
      return RefuseChown(step, 0);
    });
    EXPECT_EQ(RemoveBlockSection(hosts.c_str()), 0);
  }
  EXPECT_EQ(LastFileFailure().code, ENOSPC);
  ExpectSame(before, StateOf(hosts));
  EXPECT_EQ(folder.Listing(), "hosts");
}
#endif

#ifdef _WIN32
// ReplaceFileA may fail after it has removed the old file, leaving the new
// copy under its temporary name (ERROR_UNABLE_TO_MOVE_REPLACEMENT).
class MoveLeftHalfDone : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(hosts, blocked);
    ASSERT_TRUE(SetFileAttributesA(hosts.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  }
  // The first move is the replacement: the system takes the old file away
  // and fails; later moves fail with moveError (0: they work).
  StepRecorder::Refuser HalfDone(int moveError) {
    return [this, moveError](const FileStep& step, int count) {
      if (step.kind != FileStepKind::Rename)
        return 0;
      if (count == 0) {
        EXPECT_TRUE(DeleteFileA(hosts.c_str()));
        return static_cast<int>(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
      }
      return moveError;
    };
  }

  TempFolder folder;
  std::string hosts = folder.File("hosts");
  std::string blocked = Lines("127.0.0.1 localhost\n") + BuildBlockSection(LineEnds::CrLf);
  std::string unblocked = Lines("127.0.0.1 localhost\n\n");
};

TEST_F(MoveLeftHalfDone, TheMoveIsFinished) {
  {
    StepRecorder recorder(HalfDone(0));
    EXPECT_EQ(RemoveBlockSection(hosts.c_str()), 1);
    EXPECT_EQ(recorder.Count(FileStepKind::Rename), 1);
  }
  EXPECT_EQ(Slurp(hosts), unblocked);
  EXPECT_EQ(GetFileAttributesA(hosts.c_str()),
            DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(folder.Listing(), "hosts");
}

TEST_F(MoveLeftHalfDone, ACopyThatCannotBeMovedStaysAndTheFailureIsReported) {
  {
    StepRecorder recorder(HalfDone(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RemoveBlockSection(hosts.c_str()), 0);
  }
  EXPECT_EQ(LastFileFailure().code, static_cast<int>(ERROR_ACCESS_DENIED));
  // The complete new contents are not lost: they stay in the copy.
  const std::string listing = folder.Listing();
  ASSERT_EQ(listing.find(' '), std::string::npos) << listing;
  ASSERT_NE(listing, "hosts");
  EXPECT_EQ(Slurp(folder.File(listing.c_str())), unblocked);
}
#endif

}  // namespace
