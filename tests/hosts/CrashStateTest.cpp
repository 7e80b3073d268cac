// What a power loss can leave of the hosts file, at any moment of every way
// the engine changes it. Each operation runs for real on a real file while
// its disk changes are recorded; a model of the disk then lists every state
// a power loss after each step could leave (see DiskModel.h), and each state
// must be one the operation's promise allows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "hosts/BlockSection.h"
#include "hosts/BlockSequence.h"
#include "hosts/FileOps.h"
#include "hosts/HostsFile.h"
#include "tests/hosts/DiskModel.h"
#include "tests/hosts/StepRecorder.h"
#include "tests/hosts/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
constexpr int kCannotSwap = ERROR_SHARING_VIOLATION;  // another program holds the file
#else
#include <cerrno>
constexpr int kCannotSwap = EBUSY;  // a bind-mounted file
#endif

namespace {

// How the operation changes the file, and so what a power loss may leave.
enum class Way {
  Swap,     // new copy moved over the file: old or new, and new once done
  InPlace,  // overwritten where it lies: the bytes before the first change stay
  Append,   // appended where it lies: the old bytes and a first part of the new
};

struct CrashCase {
  const char* name;
  bool missing;  // no file before
  std::string before;
  Way way;
  std::function<int(const char* path)> run;
  std::function<std::string(const std::string& before)> after;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Section() {
  return BuildBlockSection(kSystemLineEnds);
}

int Block(const char* path) {
  const SequenceResult r = RunBlockSequence(path);
  FinishSequence(path, r);
  return r.succeeded;
}

int Unblock(const char* path) {
  const SequenceResult r = RunUnblockSequence(path);
  FinishSequence(path, r);
  return r.succeeded;
}

int AppendSection(const char* path) {
  const std::string section = Section();
  return AppendToFile(path, section.data(), section.size()) ? 1 : 0;
}

std::string Stripped(const std::string& before) {
  return StripBlockSections(before, kSystemLineEnds);
}

std::string StrippedThenSection(const std::string& before) {
  return Stripped(before) + Section();
}

std::string WithSection(const std::string& before) {
  return before + Section();
}

std::vector<CrashCase> Cases() {
  const std::string plain = Lines("127.0.0.1 localhost\n::1 localhost\n");
  const std::string blocked = plain + Section() + Lines("# added later\n");
  return {
      {"UnblockBySwap", false, blocked, Way::Swap, Unblock, Stripped},
      {"BlockBySwap", false, blocked, Way::Swap, Block, StrippedThenSection},
      {"BlockUnblockedBySwap", false, plain, Way::Swap, Block, StrippedThenSection},
      {"BlockMissingFile", true, "", Way::Swap, Block, StrippedThenSection},
      {"AddSectionBySwap", false, plain, Way::Swap, AddBlockSection, WithSection},
      {"UnblockInPlace", false, blocked, Way::InPlace, Unblock, Stripped},
      {"BlockInPlace", false, blocked, Way::InPlace, Block, StrippedThenSection},
      {"AppendInPlace", false, plain, Way::Append, AppendSection, WithSection},
  };
}

std::string Shown(const std::string& bytes) {
  return bytes.size() < 300
             ? bytes
             : bytes.substr(0, 300) + "... (" + std::to_string(bytes.size()) + " bytes)";
}

class CrashStateTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashStateTest, EveryStateAfterAPowerLossIsOneThePromiseAllows) {
  const CrashCase& c = GetParam();
  TempFolder folder;
  std::string hosts = folder.File("hosts");
  if (!c.missing)
    WriteBytes(hosts, c.before);
#ifndef _WIN32
  // The file layer works on the file's real path.
  hosts = std::filesystem::weakly_canonical(hosts).string();
#endif
  const std::string after = c.after(c.before);
  const std::string old = c.missing ? DiskModel::kMissing : c.before;

  std::vector<RecordedStep> steps;
  {
    StepRecorder recorder([&c](const FileStep& step, int) {
      return c.way == Way::InPlace && step.kind == FileStepKind::Rename ? kCannotSwap : 0;
    });
    ASSERT_EQ(c.run(hosts.c_str()), 1);
    steps = recorder.Steps();
  }
  ASSERT_EQ(Slurp(hosts), after);
  ASSERT_EQ(folder.Listing(), "hosts");

  // The bytes the overwrite in place leaves alone.
  std::size_t same = 0;
  while (same < old.size() && same < after.size() && old[same] == after[same])
    ++same;

  DiskModel disk(512);
  if (!c.missing)
    disk.AddFile(hosts, c.before);
  int flushes = 0;
  for (std::size_t done = 0; done <= steps.size(); ++done) {
    for (const std::string& state : disk.PossibleContents(hosts)) {
      bool allowed = false;
      switch (c.way) {
        case Way::Swap:
          allowed = state == old || state == after;
          break;
        case Way::InPlace:
          allowed = state.size() >= same && state.compare(0, same, old, 0, same) == 0;
          break;
        case Way::Append:
          allowed = state.size() >= old.size() && state.size() <= after.size() &&
                    after.compare(0, state.size(), state) == 0;
          break;
      }
      ASSERT_TRUE(allowed) << "after " << done << " of " << steps.size()
                           << " steps a power loss may leave:\n"
                           << Shown(state);
    }
    if (done < steps.size()) {
      disk.Apply(steps[done]);
      flushes += steps[done].kind == FileStepKind::Flush;
    }
  }
  EXPECT_GT(flushes, 0);
  // Success has been reported: from now on only the new bytes.
  EXPECT_EQ(disk.PossibleContents(hosts), std::set<std::string>{after});
}

INSTANTIATE_TEST_SUITE_P(Ways, CrashStateTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CrashCase>& info) {
                           return info.param.name;
                         });

TEST(DiskModel, ListsLostAndTornWritesAndMovesNotYetLasting) {
  DiskModel disk(2);
  disk.AddFile("f", "old");
  disk.Apply(RecordedStep{FileStepKind::Create, "t", "", 7, 0, "", 0});
  disk.Apply(RecordedStep{FileStepKind::Write, "", "", 7, 0, "new!", 0});
  disk.Apply(RecordedStep{FileStepKind::Rename, "t", "f", -1, 0, "", 0});
  // Nothing flushed: the move may or may not have happened, and the data
  // may be missing, torn or whole.
  const std::set<std::string> any{"old", "", "ne", "new!"};
  EXPECT_EQ(disk.PossibleContents("f"), any);
  disk.Apply(RecordedStep{FileStepKind::Flush, "", "", 7, 0, "", 0});
  EXPECT_EQ(disk.PossibleContents("f"), (std::set<std::string>{"old", "new!"}));
  disk.Apply(RecordedStep{FileStepKind::FlushFolder, ".", "", -1, 0, "", 0});
  EXPECT_EQ(disk.PossibleContents("f"), std::set<std::string>{"new!"});
  // A refused step did not happen.
  disk.Apply(RecordedStep{FileStepKind::Remove, "f", "", -1, 0, "", 1});
  EXPECT_EQ(disk.PossibleContents("f"), std::set<std::string>{"new!"});
  disk.Apply(RecordedStep{FileStepKind::Remove, "f", "", -1, 0, "", 0});
  EXPECT_EQ(disk.PossibleContents("f"), (std::set<std::string>{"new!", DiskModel::kMissing}));
}

}  // namespace
