/*
 * Pins down how ExtractNewerVersion finds a version in a version document and how
 * FormatAnnouncement words it, through one table of parameterised cases and a few single tests.
 * Each table case feeds its document through c_str() into the parser, then compares the returned
 * flag with the text written into the caller's buffer. The cases fix these rules: the key Norvane
 * is matched with its exact capitals, and the first lower-case version tag after it counts. Text
 * equal to 3.0, or longer than eight characters, gives 0, and each case with result 0 expects an
 * empty string.
 */
#include "update/VersionDocumentParse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct ParseCase {
  const char* name;
  std::string document;  // may hold zero bytes
  int result;
  const char* version;
};

// gtest prints a failing parameter through this overload, so a report names the case rather than
// dumping its document bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

class ExtractNewerVersionTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ExtractNewerVersionTest, YieldsExpectedVersion) {
  const ParseCase& c = GetParam();
  char version[kVersionTextSize];
  // Filling the buffer with 'x' first means the string comparison below passes only if the parser
  // wrote its own terminator, on a miss as well as on a hit.
  std::memset(version, 'x', sizeof(version));
  EXPECT_EQ(ExtractNewerVersion(c.document.c_str(), version), c.result);
  EXPECT_STREQ(version, c.version);
}

using namespace std::string_literals;

// In the ZeroByte cases the s suffix keeps the bytes after the zero in the std::string, but the
// parser gets only c_str(), and both cases expect nothing found.
const ParseCase kParseCases[] = {
    {"Newer", "<products><Norvane><version>3.1</version></Norvane></products>", 1, "3.1"},
    {"Same", "<Norvane><version>3.0</version></Norvane>", 0, ""},
    {"Older", "<Norvane><version>2.9</version></Norvane>", 1, "2.9"},
    {"AnyTextCountsAsNew", "Norvane<version>beta</version>", 1, "beta"},
    {"SameWithOtherCapitals", "Norvane<version>3.0</version>", 0, ""},
    {"EightCharacters", "Norvane<version>12.34.56</version>", 1, "12.34.56"},
    {"NineCharacters", "Norvane<version>12.34.567</version>", 0, ""},
    {"BlanksKept", "Norvane<version> 3.1 </version>", 1, " 3.1 "},
    {"TrailingBlankDiffers", "Norvane<version>3.0 </version>", 1, "3.0 "},
    {"LineBreaksKept", "Norvane<version>\r\n3.1\t</version>", 1, "\r\n3.1\t"},
    {"EmptyVersion", "Norvane<version></version>", 1, ""},
    {"UpperCaseTags", "Norvane<VERSION>3.1</VERSION>", 0, ""},
    {"UpperCaseClosingTag", "Norvane<version>3.1</VERSION>", 0, ""},
    {"OnlyClosingPrefix", "Norvane<version>3.1</ve", 1, "3.1"},
    {"EndOutsideWindow", "Norvane<version>3.1        </version>", 0, ""},
    {"DocumentEndsInWindow", "Norvane<version>3.1", 0, ""},
    {"TagBeforeKeyOnly", "<version>3.1</version><Norvane></Norvane>", 0, ""},
    {"KeyOtherCapitals", "<NORVANE><version>3.1</version></NORVANE><norvane/>", 0, ""},
    {"KeyInsideWord", "Norvanes<version>3.1</version>", 1, "3.1"},
    {"NextEntrysVersion",
     "<p><name>Norvane</name></p><p><name>Other</name><version>4.2</version></p>", 1, "4.2"},
    {"FirstKeyDecides", "<p>Norvane<version>3.0</version></p><p>Norvane<version>3.7</version></p>",
     0, ""},
    {"FirstTagAfterKey", "Norvane<version>3.3</version><version>3.4</version>", 1, "3.3"},
    {"ZeroByteBeforeKey", "junk\0Norvane<version>3.1</version>"s, 0, ""},
    {"ZeroByteInVersion", "Norvane<version>3.\0</version>"s, 0, ""},
    {"NoKey", "<html><body>404 Not Found</body></html>", 0, ""},
    {"KeyWithoutTag", "Norvane 3.1", 0, ""},
    {"Empty", "", 0, ""},
};

// The generator names each instance after its case; gtest requires those names to be unique and
// made of letters, digits and underscores, which every name in the table keeps.
INSTANTIATE_TEST_SUITE_P(Documents, ExtractNewerVersionTest, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ExtractNewerVersion, ClearsVersionWhenNothingFound) {
  char version[kVersionTextSize] = "stale";
  EXPECT_EQ(ExtractNewerVersion("nothing here", version), 0);
  EXPECT_EQ(version[0], '\0');
}

// A null document is handled like one without the key: result 0 and the stale text cleared.
TEST(ExtractNewerVersion, NullDocumentYieldsNothing) {
  char version[kVersionTextSize] = "stale";
  EXPECT_EQ(ExtractNewerVersion(nullptr, version), 0);
  EXPECT_EQ(version[0], '\0');
}

TEST(FormatAnnouncement, PutsVersionIntoText) {
  char text[kAnnouncementSize];
  FormatAnnouncement("3.1", text, sizeof(text));
  EXPECT_STREQ(text, "New Version 3.1 is Available, Download Now");
  FormatAnnouncement(" 3.1 ", text, sizeof(text));
  EXPECT_STREQ(text, "New Version  3.1  is Available, Download Now");
  FormatAnnouncement("", text, sizeof(text));
  EXPECT_STREQ(text, "New Version  is Available, Download Now");
}

TEST(FormatAnnouncement, CutsToBuffer) {
  char text[12];
  std::memset(text, 'x', sizeof(text));
  // With a 12-byte buffer the text is cut to its first 11 characters, New Version, plus the
  // terminator.
  FormatAnnouncement("3.1", text, sizeof(text));
  EXPECT_STREQ(text, "New Version");
}

}  // namespace
