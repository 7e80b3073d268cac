// Which link addresses reach the shell, and in what form.
#include <gtest/gtest.h>

#include <string>

#include "controls/LinkAddress.h"

namespace {

// One row per address: name becomes the generated test's name, url is the input, and opened is the
// exact string expected back.
struct AddressCase {
  const char* name;
  const char* url;
  const char* opened;  // null: not opened
};

class LinkAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(LinkAddressTest, OpensOnlyWebAddresses) {
  const AddressCase& c = GetParam();
  // LinkAddressToOpen returns an optional-like result, where a value means the address may be
  // opened in the returned form.
  const auto opened = LinkAddressToOpen(c.url);
  if (c.opened) {
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, c.opened);
  } else {
    // The streamed message is built only when the expectation fails, so *opened is read only when
    // a value is present.
    EXPECT_FALSE(opened.has_value()) << *opened;
  }
}

const AddressCase kCases[] = {
    {"HttpAsIs", "http://www.norvane.example/download.php",
     "http://www.norvane.example/download.php"},
    {"HttpsAsIs", "https://www.norvane.example/", "https://www.norvane.example/"},
    {"SchemeCaseIgnored", "HTTP://Example.com", "HTTP://Example.com"},
    {"SchemeLessHostAndPath", "www.norvane.example/norvane-tool.php",
     "http://www.norvane.example/norvane-tool.php"},
    {"SchemeLessIpAddress", "127.0.0.1/norvane-tool.php", "http://127.0.0.1/norvane-tool.php"},
    {"SchemeLessHostWithPort", "localhost:8080/page", "http://localhost:8080/page"},
    {"SchemeLessHostWithPortOnly", "example.com:80", "http://example.com:80"},
    {"ColonLaterInQuery", "example.com/a?b=c:d", "http://example.com/a?b=c:d"},
    {"Empty", "", nullptr},
    {"Mailto", "mailto:someone@example.com", nullptr},
    {"File", "file:///C:/windows/system32/calc.exe", nullptr},
    {"Javascript", "javascript:alert(1)", nullptr},
    {"DrivePath", "C:\\windows\\system32\\calc.exe", nullptr},
    {"DrivePathForwardSlashes", "c:/windows/notepad.exe", nullptr},
    {"UncPath", "\\\\server\\share\\run.exe", nullptr},
    {"RootedPath", "/etc/hosts", nullptr},
    {"ProtocolRelative", "//example.com/x", nullptr},
    {"BackslashInSchemeLess", "example.com\\..\\x", nullptr},
    {"OtherScheme", "ms-settings:privacy", nullptr},
    {"Ftp", "ftp://example.com/", nullptr},
    {"LeadingSpace", " http://example.com", nullptr},
    {"ControlCharacter", "http://example.com/\x01", nullptr},
    {"SchemeLikeHostWithNonPort", "example.com:abc", nullptr},
};

// gtest needs the generated names to be unique identifiers, so each row's name must be one.
INSTANTIATE_TEST_SUITE_P(Addresses, LinkAddressTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AddressCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
