#pragma once

#include <windows.h>

#include <cstddef>

// Bytes of body kept at most; a chunk that would pass this is not read.
constexpr std::size_t kMaxVersionDocument = 200000;

// The process-wide document buffer: kMaxVersionDocument bytes and the
// terminating zero. FetchVersionDocument is its only writer; it is read after
// a fetch on the same thread.
const char* VersionDocumentBuffer();

// One synchronous GET of "/product_versions.xml" on port 80 of the site host.
// `length` receives the number of body bytes stored (the buffer is then
// NUL-terminated there) only when a response arrived, whatever its status;
// when the request fails before that (WinHTTP missing included) it is left untouched, so callers
// set it to 0 first. Failures are silent.
void FetchVersionDocument(DWORD& length);
