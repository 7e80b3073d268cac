#pragma once
#include <string>

// The marker lines that open and close the block section. Ten blanks after
// "End" so that both lines are equally long.
constexpr const char kStartMarker[] = "#        Norvane Start        #";
constexpr const char kEndMarker[] = "#        Norvane End          #";

// What readers look for: a line is a start (end) line when its C-locale
// lower-cased text contains the key anywhere.
constexpr const char kStartKey[] = "norvane start";
constexpr const char kEndKey[] = "norvane end";

// How line ends are written. Windows programs expect CR LF in the hosts file:
// a rewrite there turns every bare LF into CR LF (CR LF and a lone CR stay).
// Elsewhere line ends are left as they are and new lines end in LF.
enum class LineEnds { Keep, CrLf };

#ifdef _WIN32
constexpr LineEnds kSystemLineEnds = LineEnds::CrLf;
#else
constexpr LineEnds kSystemLineEnds = LineEnds::Keep;
#endif

// The bytes appended to block: a line end, the start marker, a line end, then
// a line end before each block-list entry, two line ends, the end marker and
// a final line end.
std::string BuildBlockSection(LineEnds lineEnds);

// True when some line of the text is a start line.
bool ContainsStartLine(const std::string& text);

// The text without its block sections, every other byte kept in order (NUL
// and Ctrl-Z included). A start line through the next end line is removed
// whole. A start line with no end line after it takes with it only the lines
// blocking itself writes into a section (empty lines, block-list entries and
// further start lines); the user's own lines below it stay.
std::string StripBlockSections(const std::string& text, LineEnds lineEnds);
