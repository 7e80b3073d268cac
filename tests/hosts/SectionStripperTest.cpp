// The streaming strip against a plain whole-line reading of the rules, on
// generated texts, through buffers of many sizes: keys, line ends and long
// lines fall on every kind of buffer boundary.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hosts/BlockSection.h"
#include "hosts/ByteStreams.h"
#include "hosts/SectionRules.h"
#include "hosts/SectionStripper.h"

namespace {

// Lowercases a copy byte by byte with LowerAscii and then searches it, so the key matches in any
// ASCII case, anywhere in the line.
bool HasKey(const std::string& line, const char* key) {
  std::string lower = line;
  for (char& c : lower)
    c = static_cast<char>(LowerAscii(static_cast<unsigned char>(c)));
  return lower.find(key) != std::string::npos;
}

// The rules read line by line, as a person would apply them.
std::string Reference(const std::string& text, LineEnds lineEnds) {
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t lf = text.find('\n', pos);
    // A last piece with no LF still counts as a line.
    lf = lf == std::string::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(pos, lf - pos));
    pos = lf;
  }
  std::string kept;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!HasKey(lines[i], kStartKey)) {
      kept += lines[i];
      continue;
    }
    std::size_t end = i + 1;
    while (end < lines.size() && !HasKey(lines[end], kEndKey))
      ++end;
    if (end < lines.size()) {
      i = end;  // the section through its end line goes
      continue;
    }
    // Once a start has no end, the remaining lines are only filtered as filler: later start keys
    // in them are not looked for.
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (!IsSectionFiller(lines[j]))
        kept += lines[j];
    }
    break;
  }
  if (lineEnds == LineEnds::Keep)
    return kept;
  std::string out;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // Testing i == 0 first keeps kept[i - 1] from reading before the string.
    if (kept[i] == '\n' && (i == 0 || kept[i - 1] != '\r'))
      out += '\r';
    out += kept[i];
  }
  return out;
}

// Builds 0 to 39 lines. Picks 0 to 11 copy a fixed piece; picks 12 to 15 make a run of 100 to 999
// letters, where pick 13 hides a start key and pick 14 an end key. Every line but the last gets
// LF, or CRLF one time in three; the last line gets a line end half the time.
std::string GeneratedText(std::mt19937& random) {
  const std::string pieces[] = {
      "127.0.0.1 localhost",
      "",
      "#        Norvane Start        #",
      "#        Norvane End          #",
      "127.0.0.2 c1.zedo.com",
      "127.0.0.2 ad.doubleclick.net",
      "# NORVANE START said",
      "x norvane end y",
      "mine\r",
      std::string("nul\0byte\x1a", 10),
      "lone\rcr",
      "norvane start and norvane end",
  };
  std::string text;
  const int lines = static_cast<int>(random() % 40);
  for (int i = 0; i < lines; ++i) {
    const unsigned pick = random() % 16;
    if (pick < 12) {
      text += pieces[pick];
    } else {
      // A long line, sometimes hiding a key somewhere in it.
      std::string line(100 + random() % 900, static_cast<char>('a' + pick));
      if (pick == 13)
        line.insert(random() % line.size(), "NorVane Start");
      if (pick == 14)
        line.insert(random() % line.size(), "norvane END");
      text += line;
    }
    if (i + 1 < lines || random() % 2)
      text += random() % 3 == 0 ? "\r\n" : "\n";
  }
  return text;
}

// The fixed seed gives the same 400 texts on every run. Each text is stripped in both line-end
// modes through every buffer size, including 0.
TEST(SectionStripper, MatchesTheLineByLineRulesThroughAnyBuffer) {
  std::mt19937 random(20260516);
  for (int round = 0; round < 400; ++round) {
    const std::string text = GeneratedText(random);
    for (LineEnds lineEnds : {LineEnds::Keep, LineEnds::CrLf}) {
      const std::string expected = Reference(text, lineEnds);
      for (std::size_t buffer : {0u, 209u, 230u, 257u, 401u, 1000u, 4096u}) {
        std::string out;
        StringSource source(text);
        StringSink sink(out);
        ASSERT_TRUE(SectionStripper(lineEnds, buffer).Run(source, sink));
        ASSERT_EQ(out, expected) << "round " << round << ", buffer " << buffer << ", text:\n"
                                 << text;
      }
    }
  }
}

// A sink that refuses after a number of bytes, as a full disk would.
class FullSink : public StringSink {
 public:
  // The number of bytes the sink accepts in total before it starts refusing.
  FullSink(std::string& out, std::size_t room) : StringSink(out), m_room(room) {}
  // A write is refused whole when Position() plus size would pass m_room, so no part of it is
  // stored.
  bool Put(const char* data, std::size_t size) override {
    if (static_cast<std::size_t>(Position()) + size > m_room)
      return false;
    return StringSink::Put(data, size);
  }

 private:
  std::size_t m_room;
};

// The text kept before the start line alone is 5001 bytes, more than the 3000 the sink allows, so
// Run must return false.
TEST(SectionStripper, ReportsASinkThatRefuses) {
  const std::string text = std::string(5000, 'k') + "\nnorvane start\nx\n" + std::string(900, 'z');
  std::string out;
  StringSource source(text);
  FullSink sink(out, 3000);
  EXPECT_FALSE(SectionStripper(LineEnds::Keep, 256).Run(source, sink));
}

}  // namespace
