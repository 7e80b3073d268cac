// norvane-cli --help and the manual page norvane-cli(1) name the same
// commands, options and exit statuses, each with the same words.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "NorvaneVersion.h"

namespace {

using Items = std::map<std::string, std::string>;  // item -> what it does

std::string HelpText() {
  std::string text;
  FILE* pipe = popen("\"" NORVANE_CLI_PATH "\" --help", "r");
  if (!pipe)
    return text;
  char buffer[512];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    text.append(buffer, got);
  pclose(pipe);
  return text;
}

// "  status        print BLOCKED or UNBLOCKED" lines, and the exit statuses
// from "Exit status: 0 success, 1 ..., 2 bad usage."
Items HelpItems(const std::string& help) {
  Items items;
  std::istringstream lines(help);
  std::string line;
  const std::regex item("^  (\\S+(?: [A-Z]+)?) +(.+)$");
  const std::regex exitLine("^Exit status: (.*)\\.$");
  const std::regex status("(\\d+) ([^,]+)(?:, |$)");
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, m, item)) {
      items[m[1]] = m[2];
    } else if (std::regex_match(line, m, exitLine)) {
      const std::string list = m[1];
      for (std::sregex_iterator it(list.begin(), list.end(), status), end; it != end; ++it)
        items[(*it)[1]] = (*it)[2];
    }
  }
  return items;
}

// The troff text without its font requests, escapes and quotes: ".BI \-\-hosts " PATH""
// reads "--hosts PATH".
std::string Plain(std::string line) {
  line = std::regex_replace(line, std::regex("^\\.(B|I|BI|BR|IR|RB) "), "");
  line = std::regex_replace(line, std::regex("\\\\-"), "-");
  line = std::regex_replace(line, std::regex("\""), "");
  line = std::regex_replace(line, std::regex(" +"), " ");
  return std::regex_replace(line, std::regex("^ | $"), "");
}

// The ".TP" items of the COMMANDS, OPTIONS and EXIT STATUS sections: the
// line after .TP names the item, the next one says what it does.
Items ManItems(const std::string& page) {
  Items items;
  std::istringstream lines(page);
  std::string line, section;
  while (std::getline(lines, line)) {
    if (line.rfind(".SH ", 0) == 0) {
      section = Plain(line.substr(4));
      continue;
    }
    if (line == ".TP" &&
        (section == "COMMANDS" || section == "OPTIONS" || section == "EXIT STATUS")) {
      std::string name, what;
      std::getline(lines, name);
      std::getline(lines, what);
      items[Plain(name)] = Plain(what);
    }
  }
  return items;
}

std::string Describe(const Items& items) {
  std::string text;
  for (const auto& [name, what] : items)
    text += "  " + name + ": " + what + "\n";
  return text;
}

TEST(ManPage, SaysWhatTheHelpSays) {
  std::ifstream in(NORVANE_MAN_PAGE);
  ASSERT_TRUE(in) << NORVANE_MAN_PAGE;
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Items help = HelpItems(HelpText());
  const Items man = ManItems(page);
  // Three commands, --hosts, --help, --version and three exit statuses at least.
  EXPECT_GE(help.size(), 9u) << Describe(help);
  EXPECT_EQ(Describe(help), Describe(man)) << "left: --help, right: the manual page";
}

TEST(ManPage, NamesTheProgramAndItsVersion) {
  std::ifstream in(NORVANE_MAN_PAGE);
  std::string first;
  while (std::getline(in, first) && first.rfind(".TH ", 0) != 0) {
  }
  EXPECT_EQ(first, ".TH NORVANE-CLI 1 \"\" \"norvane-cli " NORVANE_VERSION "\" \"User Commands\"");
}

}  // namespace
