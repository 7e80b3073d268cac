#include "hosts/BlockSection.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

#include "hosts/BlockList.h"
#include "hosts/KeyFinder.h"

namespace {

const KeyFinder& StartFinder() {
  static const KeyFinder finder(kStartKey);
  return finder;
}

const KeyFinder& EndFinder() {
  static const KeyFinder finder(kEndKey);
  return finder;
}

const std::unordered_set<std::string_view>& BlockListEntries() {
  static const std::unordered_set<std::string_view> entries = [] {
    std::unordered_set<std::string_view> set;
    for (const auto& entry : kBlockList)
      set.insert(std::string_view(entry));
    return set;
  }();
  return entries;
}

// Appends text[begin, end), whole lines only, with the line-end policy.
// Checking the byte before each LF in the source is sound because kept and
// dropped runs always begin at a line start, so that byte belongs to the
// same line (or is the previous line's LF).
void AppendKept(std::string& out, const std::string& text, std::size_t begin, std::size_t end,
                LineEnds lineEnds) {
  if (lineEnds == LineEnds::Keep) {
    out.append(text, begin, end - begin);
    return;
  }
  const char* data = text.data();
  std::size_t pos = begin;
  while (pos < end) {
    const void* hit = std::memchr(data + pos, '\n', end - pos);
    if (!hit) {
      out.append(data + pos, end - pos);
      break;
    }
    const std::size_t lf = static_cast<const char*>(hit) - data;
    out.append(data + pos, lf - pos);
    if (lf == 0 || data[lf - 1] != '\r')
      out.push_back('\r');
    out.push_back('\n');
    pos = lf + 1;
  }
}

std::size_t LineStart(const std::string& text, std::size_t floor, std::size_t at) {
  while (at > floor && text[at - 1] != '\n')
    --at;
  return at;
}

std::size_t NextLineStart(const std::string& text, std::size_t at) {
  const std::size_t lf = text.find('\n', at);
  return lf == std::string::npos ? text.size() : lf + 1;
}

// A line blocking writes into a section: empty, a block-list entry or a
// start line. The line end (LF or CR LF) is not part of the comparison.
bool IsSectionFiller(std::string_view line) {
  if (!line.empty() && line.back() == '\n')
    line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  if (line.empty())
    return true;
  if (StartFinder().Find(line.data(), line.size()) != KeyFinder::npos)
    return true;
  return line.size() < kBlockListEntrySize && BlockListEntries().count(line) != 0;
}

// A run of whole lines of the text, [begin, end).
struct TextRange {
  std::size_t begin;
  std::size_t end;
};

// What stays of the text, as runs of whole lines in order.
std::vector<TextRange> FindKeptRanges(const std::string& text) {
  std::vector<TextRange> kept;
  // Adjacent kept runs are merged, so a file without a section is one range.
  const auto keep = [&kept](std::size_t begin, std::size_t end) {
    if (begin == end)
      return;
    if (!kept.empty() && kept.back().end == begin)
      kept.back().end = end;
    else
      kept.push_back(TextRange{begin, end});
  };
  std::size_t pos = 0;  // always at a line start
  while (pos < text.size()) {
    const std::size_t hit = StartFinder().Find(text.data() + pos, text.size() - pos);
    if (hit == KeyFinder::npos) {
      keep(pos, text.size());
      break;
    }
    const std::size_t startLine = LineStart(text, pos, pos + hit);
    keep(pos, startLine);
    const std::size_t afterStart = NextLineStart(text, pos + hit);

    const std::size_t end = EndFinder().Find(text.data() + afterStart, text.size() - afterStart);
    if (end != KeyFinder::npos) {
      pos = NextLineStart(text, afterStart + end);
      continue;
    }
    // No end line follows: keep the user's lines, drop only section filler.
    std::size_t line = afterStart;
    while (line < text.size()) {
      const std::size_t next = NextLineStart(text, line);
      if (!IsSectionFiller(std::string_view(text.data() + line, next - line)))
        keep(line, next);
      line = next;
    }
    break;
  }
  return kept;
}

}  // namespace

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
  return StartFinder().Find(text.data(), text.size()) != KeyFinder::npos;
}

std::string StripBlockSections(const std::string& text, LineEnds lineEnds) {
  const std::vector<TextRange> kept = FindKeptRanges(text);
  std::string out;
  // Room for new CRs, so that a large file's copy need not move again.
  out.reserve(lineEnds == LineEnds::CrLf ? text.size() + text.size() / 16 : text.size());
  for (const TextRange& range : kept)
    AppendKept(out, text, range.begin, range.end, lineEnds);
  return out;
}

std::vector<std::string_view> StrippedPieces(const std::string& text, LineEnds lineEnds,
                                             std::string& storage) {
  std::vector<std::string_view> pieces;
  if (lineEnds == LineEnds::CrLf) {
    storage = StripBlockSections(text, lineEnds);
    pieces.emplace_back(storage);
    return pieces;
  }
  for (const TextRange& range : FindKeptRanges(text))
    pieces.emplace_back(text.data() + range.begin, range.end - range.begin);
  return pieces;
}
