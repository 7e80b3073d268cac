#pragma once
#include <functional>

#include "hosts/ByteStreams.h"
#include "hosts/InputFile.h"

// How the engine changes a file: the new contents are made from the old ones
// by a producer that reads the old file (null when there is none) and writes
// to the sink, through fixed buffers. The change is all or nothing: on any
// failure the file is left byte for byte as it was, nothing is left behind,
// false is returned and the reason is noted (see FileFailure.h).
using ContentProducer = std::function<bool(InputFile* old, ByteSink& out)>;

// The new contents are written to a uniquely named temporary file beside the
// file, flushed to the disk, and moved over the file, which keeps its
// attributes, ACL, owner and mode; then the folder is flushed, so that once
// true is returned a power loss leaves the new contents. Until then it leaves
// the old contents or the new, never a mix.
//
// Where the file cannot be swapped (a bind-mounted file, a file another
// program keeps open without sharing its deletion, an owner this process
// cannot give the new file) it is overwritten in place from the complete,
// flushed copy, and the old bytes are written back if that fails midway. For
// that rollback the old contents are held in memory, on this rare path only.
// An overwrite in place cannot be atomic: a power loss during it may leave
// any mix of old and new bytes past the first byte that changes; the bytes
// before it are never touched.
//
// A missing file is created when createIfMissing is set (the producer gets no
// old file), else the call fails.
bool ReplaceFileContents(const char* path, bool createIfMissing, const ContentProducer& produce);

// Appends data at the end of an existing file, in place, flushed before true
// is returned; a failed write cuts the file back to its old length. Only for
// a file whose folder takes no new file, so that no copy can be made beside
// it: a power loss during the append may leave part of the data appended.
bool AppendToFile(const char* path, const char* data, std::size_t size);

// The size of the buffers the file layer reads and writes with.
constexpr std::size_t kFileChunk = 256 * 1024;
