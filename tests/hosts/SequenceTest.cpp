/*
 * Runs the block and unblock sequences on a file in a temporary folder and checks the text they
 * leave, the read-only attribute, and that no extra file remains. The Block and Unblock helpers
 * call FinishSequence straight after each run, which puts back read-only protection a sequence
 * cleared. Tests that need to see the state in between call the Run functions directly instead.
 * Expected texts are built from section, original, Lines and Eol, so they follow the platform's
 * line ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "hosts/BlockSection.h"
#include "hosts/BlockSequence.h"
#include "hosts/HostsFile.h"
#include "tests/hosts/TempFolder.h"

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  SequenceResult Block() {
    const SequenceResult r = RunBlockSequence(hosts.c_str());
    FinishSequence(hosts.c_str(), r);
    return r;
  }
  SequenceResult Unblock() {
    const SequenceResult r = RunUnblockSequence(hosts.c_str());
    FinishSequence(hosts.c_str(), r);
    return r;
  }

  TempFolder folder;
  std::string hosts = folder.File("hosts");
  std::string section = BuildBlockSection(kSystemLineEnds);
  std::string original = Lines("127.0.0.1 localhost\n::1 localhost\n");
};

// Unblock removes the section but keeps the empty line left by its leading line end. After two
// cycles, the file is original followed by two Eol().
TEST_F(SequenceTest, EachBlockUnblockCycleLeavesOneMoreEmptyLine) {
  WriteBytes(hosts, original);
  ASSERT_EQ(Block().succeeded, 1);
  EXPECT_EQ(Slurp(hosts), original + section);
  EXPECT_EQ(IsAdBlockActive(hosts.c_str()), 1);
  ASSERT_EQ(Unblock().succeeded, 1);
  EXPECT_EQ(Slurp(hosts), original + Eol());
  EXPECT_EQ(IsAdBlockActive(hosts.c_str()), 0);

  ASSERT_EQ(Block().succeeded, 1);
  ASSERT_EQ(Unblock().succeeded, 1);
  EXPECT_EQ(Slurp(hosts), original + Eol() + Eol());
  EXPECT_EQ(folder.Listing(), "hosts");
}

TEST_F(SequenceTest, BlockingTwiceKeepsOneSection) {
  WriteBytes(hosts, original);
  ASSERT_EQ(Block().succeeded, 1);
  // The second block succeeds without stacking a second section.
  ASSERT_EQ(Block().succeeded, 1);
  // The old section goes, its leading empty line stays, a new one follows.
  EXPECT_EQ(Slurp(hosts), original + Eol() + section);
  EXPECT_EQ(folder.Listing(), "hosts");
}

// The empty line before the orphaned start line stays. The empty line and the host entry after it
// are dropped as section filler, "mine" is kept, and the new section follows it.
TEST_F(SequenceTest, BlockReplacesASectionThatLostItsEndLine) {
  WriteBytes(
      hosts,
      original + Lines("\n#        Norvane Start        #\n\n127.0.0.2 c1.zedo.com\nmine\n"));
  ASSERT_EQ(Block().succeeded, 1);
  EXPECT_EQ(Slurp(hosts), original + Lines("\nmine\n") + section);
}

// With no start key, unblocking still rewrites the file: on CrLf platforms the bare LFs gain a CR,
// and a lone end-key line is kept as ordinary text.
TEST_F(SequenceTest, UnblockWithoutSectionSucceedsAndKeepsTheText) {
  WriteBytes(hosts, "a\nb\r\n#        Norvane End          #\nc");
  ASSERT_EQ(Unblock().succeeded, 1);
  const std::string expected = kSystemLineEnds == LineEnds::CrLf
                                   ? "a\r\nb\r\n#        Norvane End          #\r\nc"
                                   : "a\nb\r\n#        Norvane End          #\nc";
  EXPECT_EQ(Slurp(hosts), expected);
}

// Unblocking a missing file fails and creates nothing, while blocking creates the file. Nothing
// was read-only, so clearedReadOnly is 0.
TEST_F(SequenceTest, BlockCreatesAMissingFileAndUnblockOfItFails) {
  EXPECT_EQ(Unblock().succeeded, 0);
  EXPECT_EQ(folder.Listing(), "");
  const SequenceResult r = Block();
  EXPECT_EQ(r.succeeded, 1);
  EXPECT_EQ(r.clearedReadOnly, 0);
  EXPECT_EQ(Slurp(hosts), section);
  EXPECT_EQ(folder.Listing(), "hosts");
}

TEST_F(SequenceTest, ReadOnlyFileIsProtectedAgainAfterSuccess) {
  WriteBytes(hosts, original);
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 1);

  // RunBlockSequence leaves the file writable and records in clearedReadOnly that it cleared the
  // attribute. FinishSequence then sets read-only again.
  SequenceResult r = RunBlockSequence(hosts.c_str());
  EXPECT_EQ(r.succeeded, 1);
  EXPECT_EQ(r.clearedReadOnly, 1);
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 0);  // until the outcome has been shown
  FinishSequence(hosts.c_str(), r);
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), original + section);

  r = Unblock();
  EXPECT_EQ(r.succeeded, 1);
  EXPECT_EQ(r.clearedReadOnly, 1);
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), original + Eol());
}

// A directory path fails both sequences without leaving any file in the folder.
TEST_F(SequenceTest, FailureOnADirectoryChangesNothing) {
  const std::string dir = folder.Path();
  EXPECT_EQ(RunBlockSequence(dir.c_str()).succeeded, 0);
  EXPECT_EQ(RunUnblockSequence(dir.c_str()).succeeded, 0);
  EXPECT_EQ(folder.Listing(), "");
}

}  // namespace
