/*
 * Tests the bytes the block section is made of: its two markers, BuildBlockSection in both
 * line-end modes, the case-insensitive start-line search, and StripBlockSections. Join rebuilds
 * the expected section on its own from the list. StripCases pairs each input with its expected
 * output. A case that leaves the CR LF expectation empty has it derived from the kept one by
 * ToCrLf.
 */
#include <gtest/gtest.h>

#include <string>

#include "hosts/BlockList.h"
#include "hosts/BlockSection.h"

namespace {

using namespace std::string_literals;

// Layout: eol, start marker, eol, then eol before each entry, then two eols, end marker, eol.
// Appending a const char* stops at the entry's first NUL, so the record padding is left out.
std::string Join(const std::string& eol) {
  std::string out = eol + "#        Norvane Start        #" + eol;
  for (const auto& entry : kBlockList)
    out += eol + entry;
  return out + eol + eol + "#        Norvane End          #" + eol;
}

TEST(BlockSectionBytes, MarkersAreEquallyLongAndHoldTheirKeys) {
  // Equal lengths are checked here.
  EXPECT_EQ(std::string(kStartMarker).size(), std::string(kEndMarker).size());
  EXPECT_EQ(std::string(kStartKey), "norvane start");
  EXPECT_EQ(std::string(kEndKey), "norvane end");
  EXPECT_TRUE(ContainsStartLine(kStartMarker));
  EXPECT_FALSE(ContainsStartLine(kEndMarker));
}

TEST(BlockSectionBytes, SectionIsTheMarkersAroundTheListWithLfOrCrLf) {
  EXPECT_EQ(BuildBlockSection(LineEnds::Keep), Join("\n"));
  EXPECT_EQ(BuildBlockSection(LineEnds::CrLf), Join("\r\n"));

  // Seen as lines: empty, start, empty, 151 entries, empty, end.
  const std::string section = BuildBlockSection(LineEnds::Keep);
  int lines = 0;
  for (char c : section)
    lines += c == '\n';
  // 1 leading + 1 after the start marker + 151 before entries + 2 after the list + 1 after the end
  // marker = 156 line feeds.
  EXPECT_EQ(lines, 156);
}

TEST(BlockSectionBytes, StartLineIsFoundInAnyCaseAnywhereButLetterForLetter) {
  EXPECT_TRUE(ContainsStartLine("x\n  # some text NORVANE START and more  \ny\n"));
  EXPECT_TRUE(ContainsStartLine("NoRvAnE sTaRt"));
  // Two spaces, a line break or an underscore between the words each break the match: the key must
  // appear letter for letter within one line.
  EXPECT_FALSE(ContainsStartLine("norvane  start\n"));
  EXPECT_FALSE(ContainsStartLine("norvane\nstart\n"));
  EXPECT_FALSE(ContainsStartLine("norvane_start\n#        Norvane End          #\n"));
  // Only A-Z fold: an 8-bit letter is not changed by the C locale.
  EXPECT_FALSE(ContainsStartLine("norvane st\xC4rt"));
  // The s suffix keeps the NUL and 0x1a bytes inside the string; they do not stop the search.
  EXPECT_TRUE(ContainsStartLine("\0\x1a norvane start"s));
}

struct StripCase {
  const char* name;
  std::string input;
  std::string keep;  // expected with line ends kept
  std::string crlf;  // expected with CR LF line ends
};

// Dropping the first line feed lets a case place the section right after "a\n\n", so the table's
// blank lines are its own.
std::string Section() {
  return BuildBlockSection(LineEnds::Keep).substr(1);  // without the leading line feed
}

// Adds CR before each LF not already preceded by one; lone CRs stay. For example, "a\nb\r\n"
// becomes "a\r\nb\r\n".
std::string ToCrLf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
      out += '\r';
    out += text[i];
  }
  return out;
}

std::vector<StripCase> StripCases() {
  const std::string s = Section();
  std::vector<StripCase> cases = {
      {"Empty", "", "", ""},
      {"NoSection", "127.0.0.1 localhost\n::1 localhost\n", "127.0.0.1 localhost\n::1 localhost\n",
       ""},
      {"NoFinalLineEnd", "a\nb", "a\nb", "a\r\nb"},
      {"WholeSectionAfterBlank", "a\n\n" + s, "a\n\n", ""},
      {"TwoSectionsKeepTheTextBetween", "a\n\n" + s + "mid\n\n" + s + "z\n", "a\n\nmid\n\nz\n", ""},
      {"LinesAfterTheEndLineStay", "a\n\n" + s + "added later\n", "a\n\nadded later\n", ""},
      {"EndLineWithoutStartStays", "a\n#        Norvane End          #\nb\n",
       "a\n#        Norvane End          #\nb\n", ""},
      {"KeyInUserCommentStartsASection",
       "a\n# I once ran NORVANE START here\nb\n# norvane end.\nc\n", "a\nc\n", ""},
      {"StartLineDoesNotCloseItself", "a\nnorvane start, norvane end\nb\nnorvane end\nc\n",
       "a\nc\n", ""},
      {"SectionsDoNotNest", "a\nnorvane start\nnorvane start\nx\nnorvane end\nb\nnorvane end\nc\n",
       "a\nb\nnorvane end\nc\n", ""},
      {"SectionEndingWithoutLineEnd",
       "a\n#        Norvane Start        #\nx\n#        Norvane End          #", "a\n", ""},
      {"OrphanStartKeepsTheUsersLines",
       "a\n\n#        Norvane Start        #\n\n127.0.0.2 ad.doubleclick.net\nmy own line\n\n"
       "127.0.0.2 ads.example.org\n127.0.0.2 c1.zedo.com",
       "a\n\nmy own line\n127.0.0.2 ads.example.org\n", ""},
      {"OrphanStartWithCrLfEntries",
       "a\r\n#        Norvane Start        #\r\n\r\n127.0.0.2 "
       "tpc.googlesyndication.com\r\nmine\r\n",
       "a\r\nmine\r\n", ""},
      {"OrphanRegionLosesFurtherStartLines", "a\nnorvane start\nb\n# NORVANE START\nc\n",
       "a\nb\nc\n", ""},
      {"MixedLineEnds", "a\r\nb\nc\rd\n\r\r\ne", "a\r\nb\nc\rd\n\r\r\ne",
       "a\r\nb\r\nc\rd\r\n\r\r\ne"},
      {"NulAndCtrlZSurvive", "a\0b\n\x1a\n\n"s + s + "c\0\x1a\n"s, "a\0b\n\x1a\n\nc\0\x1a\n"s, ""},
      {"KeyBehindNulStillCounts", "x\0 norvane start\nk\nnorvane end\nz\n"s, "z\n", ""},
  };
  // Deriving the CR LF output from an empty keep gives an empty string, so a case whose result is
  // empty in both modes needs no special mark.
  for (auto& c : cases)
    if (c.crlf.empty())
      c.crlf = ToCrLf(c.keep);
  return cases;
}

class StripBlockSectionsTest : public ::testing::TestWithParam<StripCase> {};

// Every case runs in both line-end modes against its own expectation.
TEST_P(StripBlockSectionsTest, KeepsEverythingOutsideTheSection) {
  const StripCase& c = GetParam();
  EXPECT_EQ(StripBlockSections(c.input, LineEnds::Keep), c.keep);
  EXPECT_EQ(StripBlockSections(c.input, LineEnds::CrLf), c.crlf);
}

// The generated test names come from each case's name field, so those names must be unique and
// valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, StripBlockSectionsTest, ::testing::ValuesIn(StripCases()),
                         [](const ::testing::TestParamInfo<StripCase>& info) {
                           return info.param.name;
                         });

TEST(StripBlockSections, LongLinesAreClassifiedWhole) {
  // A key lying across the 4,999th character is still one key in one line.
  std::string longStart(4995, 'x');
  // The key occupies indices 4995 to 5007.
  longStart += "norvane start";
  longStart += std::string(6000, 'y');
  const std::string longKept(20000, 'k');
  const std::string text = "a\n" + longStart + "\nin section\nnorvane end\n" + longKept + "\n";
  // The 20000-character line after the end line comes through whole, with its line end.
  EXPECT_EQ(StripBlockSections(text, LineEnds::Keep), "a\n" + longKept + "\n");
  EXPECT_TRUE(ContainsStartLine(longStart));
}

}  // namespace
