#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "hosts/BlockList.h"

namespace {

// Returns the text after the 10-character prefix without checking it; std::string::substr throws
// std::out_of_range on an entry shorter than the prefix.
std::string Host(const char* entry) {
  return std::string(entry).substr(std::strlen("127.0.0.2 "));
}

TEST(BlockList, EveryEntryIsOneRedirectLineThatFitsItsRecord) {
  std::set<std::string> seen;
  std::size_t longest = 0;
  for (int i = 0; i < kBlockListCount; ++i) {
    const char* entry = kBlockList[i];
    const std::size_t length = std::strlen(entry);
    SCOPED_TRACE(entry);
    // Strictly less, so every record keeps at least one NUL after its line and reading the entry
    // as a C string stops inside the record.
    ASSERT_LT(length, kBlockListEntrySize);
    longest = std::max(longest, length);
    // The record is NUL-padded to its end.
    for (std::size_t j = length; j < kBlockListEntrySize; ++j)
      ASSERT_EQ(entry[j], '\0');
    // rfind with start position 0 can only match at index 0, so this is a starts-with test.
    ASSERT_EQ(std::string(entry).rfind("127.0.0.2 ", 0), 0u);
    const std::string host = Host(entry);
    ASSERT_FALSE(host.empty());
    ASSERT_LE(host.size(), 89u);
    for (char c : host) {
      // Only these characters pass, so an uppercase letter, space, tab, CR or underscore fails the
      // entry.
      const bool hostChar =
          (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
      ASSERT_TRUE(hostChar) << "bad character in a host name";
    }
    // A dot is required and may not stand at either end: "localhost" and "ads." are both rejected.
    ASSERT_NE(host.find('.'), std::string::npos);
    ASSERT_NE(host.front(), '.');
    ASSERT_NE(host.back(), '.');
    // insert reports false for a name already present. Uppercase is ruled out above, so case-only
    // duplicates cannot slip past.
    ASSERT_TRUE(seen.insert(host).second) << "listed twice";
  }
  // Any repeat aborts the loop, so reaching this line with 151 also means there are 151 entries.
  EXPECT_EQ(seen.size(), 151u);
  // A tighter bound than the record check: no line may be longer than 42 characters.
  EXPECT_LE(longest, 42u);
}

// Windows Defender treats hosts entries for Microsoft's own domains as a
// hijack and resets the whole hosts file, so none may appear, nor any host of
// Microsoft's ad networks (Xandr/AppNexus, Atlas, PromoteIQ).
TEST(BlockList, HoldsNoMicrosoftOwnedDomain) {
  const char* const microsoftDomains[] = {"microsoft.com",
                                          "microsoft.net",
                                          "msn.com",
                                          "msn.net",
                                          "s-msn.com",
                                          "bing.com",
                                          "bing.net",
                                          "live.com",
                                          "live.net",
                                          "windows.com",
                                          "windows.net",
                                          "windowsupdate.com",
                                          "office.com",
                                          "office.net",
                                          "office365.com",
                                          "outlook.com",
                                          "hotmail.com",
                                          "skype.com",
                                          "xbox.com",
                                          "xboxlive.com",
                                          "linkedin.com",
                                          "licdn.com",
                                          "azure.com",
                                          "azureedge.net",
                                          "msads.net",
                                          "msedge.net",
                                          "msftncsi.com",
                                          "msauth.net",
                                          "clarity.ms",
                                          "github.com",
                                          "githubusercontent.com",
                                          "npmjs.com",
                                          "adnxs.com",
                                          "appnexus.com",
                                          "xandr.com",
                                          "atdmt.com",
                                          "atlassbx.com",
                                          "aquantive.com",
                                          "promoteiq.com",
                                          "microsoftadvertising.com",
                                          "visualstudio.com",
                                          "sharepoint.com",
                                          "onedrive.com",
                                          "yammer.com",
                                          "minecraft.net",
                                          "mojang.com"};
  for (const auto& entry : kBlockList) {
    const std::string host = Host(entry);
    for (const char* domain : microsoftDomains) {
      const std::string d(domain);
      // True for the domain itself or a subdomain. The character before the suffix must be a dot:
      // "ads.bing.com" against "bing.com" has 12 > 8 characters, a matching tail and '.' at index
      // 3, so it matches, while "notbing.com" does not.
      const bool endsIn = host == d || (host.size() > d.size() &&
                                        host.compare(host.size() - d.size(), d.size(), d) == 0 &&
                                        host[host.size() - d.size() - 1] == '.');
      EXPECT_FALSE(endsIn) << host << " lies in " << d;
      // A plain substring check is stricter. It also catches "notbing.com" and "bing.com.example",
      // which the suffix test lets through.
      EXPECT_EQ(host.find(d), std::string::npos) << host << " contains " << d;
    }
    // Catches these names under any other domain. The trailing dot on "bing." and "msn." avoids
    // hits such as "bingo".
    for (const char* word : {"microsoft", "bing.", "msn.", "linkedin", "azure", "msads", "xbox",
                             "skype", "outlook", "hotmail", "office365", "windowsupdate"})
      EXPECT_EQ(host.find(word), std::string::npos) << host << " contains " << word;
  }
}

}  // namespace
