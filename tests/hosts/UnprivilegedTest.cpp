// Refused writes, run as an unprivileged user by a CTest entry of their own:
// root ignores permission bits, so these cases cannot be seen as root.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "hosts/BlockSection.h"
#include "hosts/BlockSequence.h"
#include "hosts/HostsFile.h"
#include "tests/hosts/TempFolder.h"

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class Unprivileged : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() == 0)
      GTEST_SKIP() << "root ignores permission bits; run as an unprivileged user";
  }

  TempFolder folder;
  std::string hosts = folder.File("hosts");
  std::string blocked = "127.0.0.1 localhost\n" + BuildBlockSection(LineEnds::Keep) + "mine\n";
};

TEST_F(Unprivileged, ReadOnlyFileIsNotRewrittenEvenInAWritableFolder) {
  WriteBytes(hosts, blocked);
  ASSERT_EQ(chmod(hosts.c_str(), 0444), 0);
  EXPECT_EQ(RemoveBlockSection(hosts.c_str()), 0);
  EXPECT_EQ(AddBlockSection(hosts.c_str()), 0);
  EXPECT_EQ(Slurp(hosts), blocked);
  EXPECT_EQ(folder.Listing(), "hosts");
}

TEST_F(Unprivileged, SequencesClearAndRestoreTheProtection) {
  WriteBytes(hosts, blocked);
  ASSERT_EQ(chmod(hosts.c_str(), 0444), 0);
  SequenceResult r = RunUnblockSequence(hosts.c_str());
  EXPECT_EQ(r.succeeded, 1);
  FinishSequence(hosts.c_str(), r);
  EXPECT_EQ(Slurp(hosts), "127.0.0.1 localhost\n\nmine\n");
  EXPECT_EQ(ModeOf(hosts), 0444u);
}

TEST_F(Unprivileged, NoTempFileRoomMeansFailureAndTheProtectionComesBack) {
  const std::string etc = folder.File("etc");
  ASSERT_EQ(mkdir(etc.c_str(), 0755), 0);
  const std::string file = etc + "/hosts";
  const std::string plain = etc + "/plain";
  WriteBytes(file, blocked);
  WriteBytes(plain, "127.0.0.1 localhost\n");
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(chmod(etc.c_str(), 0555), 0);  // the folder takes no new file

  SequenceResult r = RunUnblockSequence(file.c_str());
  EXPECT_EQ(r.succeeded, 0);
  FinishSequence(file.c_str(), r);
  r = RunBlockSequence(file.c_str());
  EXPECT_EQ(r.succeeded, 0);
  FinishSequence(file.c_str(), r);
  EXPECT_EQ(Slurp(file), blocked);
  EXPECT_EQ(ModeOf(file), 0444u);

  // With nothing to remove, blocking appends in place and needs no folder room.
  EXPECT_EQ(RunBlockSequence(plain.c_str()).succeeded, 1);
  EXPECT_EQ(Slurp(plain), "127.0.0.1 localhost\n" + BuildBlockSection(LineEnds::Keep));
  chmod(etc.c_str(), 0755);
}

}  // namespace
