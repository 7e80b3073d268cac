#pragma once
#include <cstddef>

// The built-in redirect lines that blocking writes between the section's
// marker lines, in table order. Fixed at build time: nothing extends, sorts
// or edits it at run time.
constexpr int kBlockListCount = 151;

// Each entry is one NUL-terminated line padded with NULs to a fixed record,
// so an entry holds at most 99 characters.
constexpr std::size_t kBlockListEntrySize = 100;

extern const char kBlockList[kBlockListCount][kBlockListEntrySize];
