// File behaviour that only Windows shows: attributes, sharing and locks.
#include <gtest/gtest.h>

#include <string>
#include <windows.h>

#include "hosts/BlockSection.h"
#include "hosts/BlockSequence.h"
#include "hosts/HostsFile.h"
#include "tests/hosts/TempFolder.h"

namespace {

// Another program's handle on the file.
class Holder {
 public:
  // Opens an existing file with the given access and share mode. The handle lasts until the holder
  // goes out of scope.
  Holder(const std::string& path, DWORD access, DWORD share)
      : m_h(CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {
    // A failed open is recorded as a test failure with the Windows error code. The destructor then
    // skips CloseHandle.
    EXPECT_NE(m_h, INVALID_HANDLE_VALUE) << GetLastError();
  }
  ~Holder() {
    if (m_h != INVALID_HANDLE_VALUE)
      CloseHandle(m_h);
  }
  HANDLE Get() const { return m_h; }

 private:
  HANDLE m_h;
};

class WindowsFileTest : public ::testing::Test {
 protected:
  DWORD Attributes() const { return GetFileAttributesA(hosts.c_str()); }

  TempFolder folder;
  std::string hosts = folder.File("hosts");
  std::string section = BuildBlockSection(LineEnds::CrLf);
  // Both strings use CrLf throughout. unblocked is blocked with the section replaced by one empty
  // line, which is what removal is expected to leave.
  std::string blocked = "127.0.0.1 localhost\r\n" + section + "mine\r\n";
  std::string unblocked = "127.0.0.1 localhost\r\n\r\nmine\r\n";
};

TEST_F(WindowsFileTest, ReadOnlyChangesLeaveHiddenAndArchiveAlone) {
  WriteBytes(hosts, "x\r\n");
  ASSERT_TRUE(SetFileAttributesA(hosts.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  // SetReadOnlyFile reports success as 1. The check that follows shows it adds only the read-only
  // bit and keeps hidden and archive.
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 1);
  EXPECT_EQ(Attributes(),
            DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 0), 1);
  EXPECT_EQ(Attributes(), DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
}

// Read-only is the file's only attribute here; clearing it must leave IsReadOnlyFile reporting 0.
TEST_F(WindowsFileTest, ClearingTheOnlyAttributeLeavesAPlainFile) {
  WriteBytes(hosts, "x\r\n");
  ASSERT_TRUE(SetFileAttributesA(hosts.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 0), 1);
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 0);
}

TEST_F(WindowsFileTest, RemoveKeepsTheFileAttributes) {
  WriteBytes(hosts, blocked);
  ASSERT_TRUE(SetFileAttributesA(hosts.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_EQ(RemoveBlockSection(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), unblocked);
  EXPECT_TRUE(Attributes() & FILE_ATTRIBUTE_HIDDEN);
  // A listing of just "hosts" shows that no temporary file was left in the folder.
  EXPECT_EQ(folder.Listing(), "hosts");
}

TEST_F(WindowsFileTest, RemoveOfAReadOnlyFileFailsAndChangesNothing) {
  WriteBytes(hosts, blocked);
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 1);
  // With read-only set, removal returns 0 and neither the content nor the folder changes.
  EXPECT_EQ(RemoveBlockSection(hosts.c_str()), 0);
  EXPECT_EQ(Slurp(hosts), blocked);
  EXPECT_EQ(folder.Listing(), "hosts");
  // Clears read-only so the file is left writable again after the test.
  SetReadOnlyFile(hosts.c_str(), 0);
}

TEST_F(WindowsFileTest, FileOpenElsewhereIsRewrittenInPlace) {
  WriteBytes(hosts, blocked);
  // Open without sharing deletion: the file cannot be swapped, only written.
  Holder other(hosts, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  // The holder shares read and write but not delete. Removal must therefore succeed by writing the
  // existing file, and the listing confirms no second file appeared.
  EXPECT_EQ(RemoveBlockSection(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), unblocked);
  EXPECT_EQ(folder.Listing(), "hosts");
}

TEST_F(WindowsFileTest, FileLockedElsewhereFailsAndThenKeepsItsProtection) {
  WriteBytes(hosts, blocked);
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 1);
  {
    // Share mode 0 makes any other open of the file fail while this handle lives. Even
    // IsAdBlockActive reports 0, and each sequence and AddBlockSection fail.
    Holder other(hosts, GENERIC_READ, 0);
    EXPECT_EQ(IsAdBlockActive(hosts.c_str()), 0);
    SequenceResult r = RunUnblockSequence(hosts.c_str());
    EXPECT_EQ(r.succeeded, 0);
    // FinishSequence runs after each failed sequence, as after a successful one.
    FinishSequence(hosts.c_str(), r);
    r = RunBlockSequence(hosts.c_str());
    EXPECT_EQ(r.succeeded, 0);
    FinishSequence(hosts.c_str(), r);
    EXPECT_EQ(AddBlockSection(hosts.c_str()), 0);
  }
  // Checked after the holder's handle has closed: the read-only bit is back and the content is
  // unchanged.
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), blocked);
  EXPECT_EQ(folder.Listing(), "hosts");
  SetReadOnlyFile(hosts.c_str(), 0);
}

}  // namespace
