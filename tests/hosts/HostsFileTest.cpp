/*
 * Checks the hosts-file functions against files in a temporary folder: status detection by the
 * start key, appending a block section, stripping it out again byte for byte, the read-only
 * attribute, and the system hosts path. Each test writes raw bytes with WriteBytes, calls one
 * function with a C-string path, and compares the 1 or 0 result and the contents read back with
 * Slurp. Expected texts are built with BuildBlockSection, Lines and Eol, so they follow the
 * platform's line ends. Folder listings confirm that no temporary file is left beside the hosts
 * file.
 */
#include <gtest/gtest.h>

#include <string>

#include "hosts/BlockSection.h"
#include "hosts/HostsFile.h"
#include "tests/hosts/TempFolder.h"

namespace {

using namespace std::string_literals;

// Each test gets a fresh folder, and hosts names a file in it that exists only once a test writes
// it.
class HostsFileTest : public ::testing::Test {
 protected:
  // Declared first because the next two initializers call folder.File, and members are initialized
  // in declaration order.
  TempFolder folder;
  std::string hosts = folder.File("hosts");
  // The exact text AddBlockSection is expected to append, in the platform's line ends.
  std::string section = BuildBlockSection(kSystemLineEnds);
};

// Only the start key decides the status. Case does not matter, but spacing does: a double space
// between the words, or an end key alone, reads as unblocked. The key still counts after NUL or
// Ctrl-Z bytes, so the check cannot stop at a terminator or an end-of-file marker.
TEST_F(HostsFileTest, StatusFollowsTheStartKeyOnly) {
  struct Case {
    std::string text;
    int blocked;
  } cases[] = {
      {"127.0.0.1 localhost\n", 0},
      {"a\n" + BuildBlockSection(LineEnds::Keep), 1},
      {"  x  # mentions NORVANE START in a comment  \n", 1},
      {"#        Norvane End          #\n", 0},
      {"norvane  start\n", 0},
      {"\x1a\nnorvane start\n", 1},  // past a Ctrl-Z, which would end a text-mode read
      {"\0\0norvane start"s, 1},
      {"", 0},
  };
  for (const Case& c : cases) {
    WriteBytes(hosts, c.text);
    EXPECT_EQ(IsAdBlockActive(hosts.c_str()), c.blocked) << c.text;
  }
}

// The key "NORVANE start" is 13 bytes long. At 256 * 1024 - 6, six of its bytes lie before the 256
// KiB mark and seven after; at 256 * 1024 - 12, only its last byte crosses. The positions 0 and
// filler.size() put it at the very start and the very end.
TEST_F(HostsFileTest, StatusFindsAKeyAnywhereInALargeFile) {
  // Lines of every length, the key placed across each possible read boundary.
  const std::string filler(300 * 1024, 'x');
  for (std::size_t at : {std::size_t(0), std::size_t(4990), std::size_t(256 * 1024 - 6),
                         std::size_t(256 * 1024 - 12), std::size_t(256 * 1024), filler.size()}) {
    std::string text = filler;
    text.insert(at, "NORVANE start");
    WriteBytes(hosts, text);
    EXPECT_EQ(IsAdBlockActive(hosts.c_str()), 1) << at;
  }
  // A key missing its last letter at the end of the file must not match, so a partial match left
  // over at end of input is not counted.
  WriteBytes(hosts, filler + "norvane star");
  EXPECT_EQ(IsAdBlockActive(hosts.c_str()), 0);
}

// A missing path and a directory path both read as 0, not as an error value.
TEST_F(HostsFileTest, StatusOfMissingFileOrDirectoryIsNotBlocked) {
  EXPECT_EQ(IsAdBlockActive(hosts.c_str()), 0);
  EXPECT_EQ(IsAdBlockActive(folder.Path().c_str()), 0);
}

TEST_F(HostsFileTest, AddAppendsTheExactSection) {
  WriteBytes(hosts, Lines("127.0.0.1 localhost\n"));
  // ASSERT stops the test on failure, because the content checks below would mean nothing without
  // a successful add.
  ASSERT_EQ(AddBlockSection(hosts.c_str()), 1);
  // The leading line end leaves one empty line before the start marker.
  EXPECT_EQ(Slurp(hosts), Lines("127.0.0.1 localhost\n") + section);
  EXPECT_EQ(IsAdBlockActive(hosts.c_str()), 1);
}

// With no final line end, the section's own leading line end closes the last line, so no extra
// empty line appears.
TEST_F(HostsFileTest, AddToAFileWithoutFinalLineEndEndsItsLastLine) {
  WriteBytes(hosts, "127.0.0.1 localhost");
  ASSERT_EQ(AddBlockSection(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), "127.0.0.1 localhost" + section);
}

// A missing file is created holding only the section, and the listing shows that no other file was
// made.
TEST_F(HostsFileTest, AddCreatesAMissingFile) {
  ASSERT_EQ(AddBlockSection(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), section);
  EXPECT_EQ(folder.Listing(), "hosts");
}

// Both calls return 0 for a directory and leave nothing in the folder.
TEST_F(HostsFileTest, AddAndRemoveFailOnADirectory) {
  EXPECT_EQ(AddBlockSection(folder.Path().c_str()), 0);
  EXPECT_EQ(RemoveBlockSection(folder.Path().c_str()), 0);
  EXPECT_EQ(folder.Listing(), "");
}

// Text after the section is kept. The empty line produced by the section's leading line end stays
// behind as a lone Eol().
TEST_F(HostsFileTest, RemoveTakesOutTheSectionAndLeavesNoTempFile) {
  const std::string before = Lines("127.0.0.1 localhost\n");
  WriteBytes(hosts, before + section + Lines("added by someone else\n"));
  ASSERT_EQ(RemoveBlockSection(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), before + Eol() + Lines("added by someone else\n"));
  EXPECT_EQ(IsAdBlockActive(hosts.c_str()), 0);
  EXPECT_EQ(folder.Listing(), "hosts");
}

TEST_F(HostsFileTest, RemoveOfAMissingFileFailsAndCreatesNothing) {
  EXPECT_EQ(RemoveBlockSection(hosts.c_str()), 0);
  EXPECT_EQ(folder.Listing(), "");
}

// The section is built with CrLf ends, and substr(2) drops its two-byte leading line end; the
// explicit "\r\n" after user takes its place and is expected to remain.
TEST_F(HostsFileTest, RemoveKeepsEveryByteOutsideTheSection) {
  // NUL and Ctrl-Z bytes, a lone CR, a very long line, no final line end.
  const std::string longLine(12000, 'L');
  // Every LF here already has a CR before it, so the expected bytes are the same whether or not
  // the platform rewrites line ends.
  const std::string user = "a\0b\r\n\x1a after ctrl-z\r\nlone\rcr\r\n"s + longLine + "\r\n";
  WriteBytes(hosts, user + "\r\n" + BuildBlockSection(LineEnds::CrLf).substr(2) + "tail\0end"s);
  ASSERT_EQ(RemoveBlockSection(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), user + "\r\n" + "tail\0end"s);
}

// Files of several megabytes: the old file's pages leave the cache as they are
// read, and an unclosed start line sends the reading back over pages already
// let go. The file on disk must come out as the rules say, byte for byte.
TEST_F(HostsFileTest, RemoveFromFilesOfSeveralMegabytesFollowsTheRules) {
  // Numbered tracker lines are added until the text first reaches 1,500,000 bytes, so the loop
  // stops just past that size.
  std::string lines;
  for (int i = 0; lines.size() < 1500 * 1000; ++i)
    lines += "0.0.0.0 tracker" + std::to_string(i) + ".example\n";
  const std::string orphanStart = "# NORVANE START: taken out by hand, end line lost\n";
  const std::string cases[] = {
      lines + section + lines,                      // a whole section in the middle
      lines + orphanStart + lines + lines,          // a start with no end, 1.5 MB in
      lines + lines + orphanStart + section + "x",  // an orphan before a whole section
  };
  for (const std::string& text : cases) {
    WriteBytes(hosts, text);
    ASSERT_EQ(RemoveBlockSection(hosts.c_str()), 1);
    // StripBlockSections applies the same rules to the whole text in memory. The streamed rewrite
    // is checked against it rather than against a hand-written result.
    EXPECT_EQ(Slurp(hosts), StripBlockSections(text, kSystemLineEnds))
        << "a file of " << text.size() << " bytes";
  }
}

// A file with no section is still rewritten. On CrLf platforms the bare LF gains a CR, the
// existing CRLF is not doubled, and the last line gets no line end added.
TEST_F(HostsFileTest, RemoveRewritesLineEndsTheWayThePlatformWants) {
  WriteBytes(hosts, "a\nb\r\nc");
  ASSERT_EQ(RemoveBlockSection(hosts.c_str()), 1);
  EXPECT_EQ(Slurp(hosts), kSystemLineEnds == LineEnds::CrLf ? "a\r\nb\r\nc" : "a\nb\r\nc");
}

// Setting read-only twice succeeds both times. Clearing it then reverses the attribute, and the
// content is untouched throughout.
TEST_F(HostsFileTest, ReadOnlyAttributeChangesOnlyItsOwnBit) {
  WriteBytes(hosts, "x\n");
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 0);
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 1);
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 1);
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 1);
  ASSERT_EQ(SetReadOnlyFile(hosts.c_str(), 0), 1);
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 0);
  EXPECT_EQ(Slurp(hosts), "x\n");
}

// For a missing file and for a directory, both the query and the setter return 0. After the failed
// set, the directory still reads as not read-only.
TEST_F(HostsFileTest, ReadOnlyOperationsRefuseMissingFilesAndDirectories) {
  EXPECT_EQ(IsReadOnlyFile(hosts.c_str()), 0);
  EXPECT_EQ(SetReadOnlyFile(hosts.c_str(), 1), 0);
  EXPECT_EQ(SetReadOnlyFile(hosts.c_str(), 0), 0);
  EXPECT_EQ(IsReadOnlyFile(folder.Path().c_str()), 0);
  EXPECT_EQ(SetReadOnlyFile(folder.Path().c_str(), 1), 0);
  EXPECT_EQ(IsReadOnlyFile(folder.Path().c_str()), 0);
}

// The path is written into the caller's buffer and its length returned. An eight-byte buffer is
// too small, so the call yields 0 and an empty string rather than a cut-off path.
TEST(HostsPath, NamesTheSystemHostsFile) {
  char path[kHostsPathSize];
  const int length = GetHostsFilePath(path, sizeof path);
  ASSERT_GT(length, 0);
  EXPECT_EQ(static_cast<std::size_t>(length), std::string(path).size());
#ifdef _WIN32
  const std::string p(path);
  const std::string tail = "\\system32\\drivers\\etc\\hosts";
  ASSERT_GT(p.size(), tail.size());
  EXPECT_EQ(p.substr(p.size() - tail.size()), tail);
  // The path must be joined with single separators only.
  EXPECT_EQ(p.find("\\\\"), std::string::npos);
#else
  EXPECT_STREQ(path, "/etc/hosts");
#endif
  char tiny[8];
  EXPECT_EQ(GetHostsFilePath(tiny, sizeof tiny), 0);
  EXPECT_STREQ(tiny, "");
}

}  // namespace
