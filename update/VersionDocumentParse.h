#pragma once

#include <cstddef>

#include "NorvaneVersion.h"

// The version document is read with plain substring searches, never as XML:
// the first "Norvane", then the first "<version>" after it, then a version
// text that must end ("</ve") within the 12 bytes that follow the tag.

constexpr char kProductKey[] = "Norvane";
constexpr char kVersionTag[] = "<version>";
constexpr char kVersionEnd[] = "</ve";
// The check's own version, fixed at build time (the project version) rather
// than read from the version resource.
constexpr char kOwnVersion[] = NORVANE_VERSION;
constexpr char kAnnouncementFormat[] = "New Version %s is Available, Download Now";

constexpr std::size_t kVersionTextSize = 256;
constexpr std::size_t kAnnouncementSize = 1024;
// At most this many bytes behind the tag are looked at, so a version text
// longer than 8 characters never has its "</ve" inside the window.
constexpr std::size_t kVersionWindow = 12;

// Extracts the version from a NUL-terminated document and compares it,
// ignoring ASCII case, with the own version. Returns 1 and leaves the version
// text in `version` when it differs; returns 0 with `version` empty otherwise.
// `version` must hold kVersionTextSize bytes.
int ExtractNewerVersion(const char* document, char* version);

// Formats the announcement for the version link into `text` (size bytes,
// always NUL-terminated, cut if too small).
void FormatAnnouncement(const char* version, char* text, std::size_t size);
