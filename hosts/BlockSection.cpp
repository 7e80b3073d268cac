/*
 * Answers the questions blocking and unblocking ask of text: it builds a fresh block section,
 * tells whether a line is one that blocking itself writes, and strips sections through the section
 * stripper. The key finders and the set of block-list entries are built once, at first use, and
 * shared by every later call.
 */
#include "hosts/BlockSection.h"

#include <string_view>
#include <unordered_set>

#include "hosts/BlockList.h"
#include "hosts/KeyFinder.h"
#include "hosts/SectionRules.h"
#include "hosts/SectionStripper.h"

namespace {

// The views point into the fixed kBlockList table, so they stay valid for the whole run; duplicate
// entries collapse into one.
const std::unordered_set<std::string_view>& BlockListEntries() {
  static const std::unordered_set<std::string_view> entries = [] {
    std::unordered_set<std::string_view> set;
    for (const auto& entry : kBlockList)
      set.insert(std::string_view(entry));
    return set;
  }();
  return entries;
}

}  // namespace

const KeyFinder& StartKeyFinder() {
  static const KeyFinder finder(kStartKey);
  return finder;
}

const KeyFinder& EndKeyFinder() {
  static const KeyFinder finder(kEndKey);
  return finder;
}

bool IsSectionFiller(std::string_view line) {
  // At most one LF and then one CR are taken off, so a line ending in CR LF, LF or a lone CR
  // matches the bare entry.
  if (!line.empty() && line.back() == '\n')
    line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  if (line.empty())
    return true;
  if (StartKeyFinder().Find(line.data(), line.size()) != KeyFinder::npos)
    return true;
  // A line as long as a record or longer cannot be an entry, since each entry holds at most 99
  // characters.
  return line.size() < kBlockListEntrySize && BlockListEntries().count(line) != 0;
}

std::string BuildBlockSection(LineEnds lineEnds) {
  const char* eol = lineEnds == LineEnds::CrLf ? "\r\n" : "\n";
  std::string out;
  out.reserve(kBlockListCount * 48 + 128);
  out += eol;
  out += kStartMarker;
  out += eol;
  for (const auto& entry : kBlockList) {
    out += eol;
    out += entry;
  }
  out += eol;
  out += eol;
  out += kEndMarker;
  out += eol;
  return out;
}

bool ContainsStartLine(const std::string& text) {
  // The key holds no line feed, so a match always lies within one line.
  return StartKeyFinder().Find(text.data(), text.size()) != KeyFinder::npos;
}

std::string StripBlockSections(const std::string& text, LineEnds lineEnds) {
  std::string out;
  StringSource source(text);
  StringSink sink(out);
  SectionStripper(lineEnds).Run(source, sink);
  return out;
}
