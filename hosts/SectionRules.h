#pragma once
#include <string_view>

#include "hosts/BlockList.h"
#include "hosts/KeyFinder.h"

// The searches and the line test shared by the ways of stripping a section.
const KeyFinder& StartKeyFinder();
const KeyFinder& EndKeyFinder();

// A line blocking writes into a section: empty, a block-list entry or a
// start line. The line end (LF or CR LF) is not part of the comparison.
bool IsSectionFiller(std::string_view line);

// The longest line IsSectionFiller can take for an empty line or an entry.
constexpr std::size_t kLongestFillerLine = kBlockListEntrySize + 2;
