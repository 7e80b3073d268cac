// Writes that fail midway, on Windows: run by a CTest entry of its own with a
// file-size limit of 4 KiB on the Wine process (Wine's files are host files,
// so a write past the limit fails as a full disk would).
#include <gtest/gtest.h>

#include <string>

#include "hosts/BlockSection.h"
#include "hosts/BlockSequence.h"
#include "hosts/HostsFile.h"
#include "tests/hosts/TempFolder.h"

namespace {

class SizeLimit : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string hosts = folder.File("hosts");
};

TEST_F(SizeLimit, AppendCutShortLeavesTheOldLength) {
  WriteBytes(hosts, "127.0.0.1 localhost\r\n");
  EXPECT_EQ(AddBlockSection(hosts.c_str()), 0);  // the section is larger than the limit
  EXPECT_EQ(Slurp(hosts), "127.0.0.1 localhost\r\n");
  EXPECT_EQ(folder.Listing(), "hosts");
}

TEST_F(SizeLimit, FailedRewriteKeepsTheFileAndItsProtection) {
  // A file just under the limit with a section in it: blocking must write a
  // complete new copy, which does not fit.
  std::string text = "127.0.0.1 localhost\r\n";
  text +=
      BuildBlockSection(LineEnds::CrLf).substr(0, 200) + "\r\n#        Norvane End          #\r\n";
  while (text.size() < 3900)
    text += "# padding line of the user's own\r\n";
  WriteBytes(hosts, text);
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 1);

  const SequenceResult r = RunBlockSequence(hosts.c_str());
  EXPECT_EQ(r.succeeded, 0);
  FinishSequence(hosts.c_str(), r);
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), text);
  EXPECT_EQ(folder.Listing(), "hosts");
}

}  // namespace
