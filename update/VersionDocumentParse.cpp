/*
 * Finds the published version by substring searches, compares it with the build's own version, and
 * formats the announcement text shown for it.
 */
#include "update/VersionDocumentParse.h"

#include <cstdio>
#include <cstring>

namespace {

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters fold; other bytes must match exactly, whatever the locale.
bool EqualIgnoringAsciiCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (AsciiLower(*a) != AsciiLower(*b))
      return false;
  }
  // Both strings must end together, so "1.2" against "1.20" is unequal.
  return *a == *b;
}

}  // namespace

int ExtractNewerVersion(const char* document, char* version) {
  version[0] = '\0';
  if (document == nullptr)
    return 0;

  const char* key = std::strstr(document, kProductKey);
  if (key == nullptr)
    return 0;
  const char* tag = std::strstr(key, kVersionTag);
  if (tag == nullptr)
    return 0;

  char copy[kVersionTextSize];
  const char* text = tag + (sizeof(kVersionTag) - 1);
  std::size_t n = 0;
  // For "<version>2.1</version>", the 12 bytes copied are "2.1</version"; "</ve" is found at index
  // 3 and the copy is cut to "2.1".
  while (n < kVersionWindow && text[n] != '\0') {
    copy[n] = text[n];
    ++n;
  }
  copy[n] = '\0';

  char* end = std::strstr(copy, kVersionEnd);
  if (end == nullptr)
    return 0;
  *end = '\0';

  if (EqualIgnoringAsciiCase(copy, kOwnVersion))
    return 0;

  std::snprintf(version, kVersionTextSize, "%s", copy);
  return 1;
}

void FormatAnnouncement(const char* version, char* text, std::size_t size) {
  if (size == 0)
    return;
  std::snprintf(text, size, kAnnouncementFormat, version);
}
