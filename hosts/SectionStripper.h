#pragma once
#include <cstddef>
#include <vector>

#include "hosts/BlockSection.h"
#include "hosts/ByteStreams.h"
#include "hosts/KeyFinder.h"

// Copies a hosts file without its block sections, from a source to a sink,
// through one fixed buffer: memory does not depend on the file's size, nor
// on the length of its lines. The rules are those of StripBlockSections.
//
// Bytes are passed on as soon as they are known to stay. A start line is
// found with the fast key search over whole buffers; the line it lies on
// may have been passed on in part already (a line longer than the buffer),
// and is then taken back from the sink. Whether an end line follows a start
// line is learnt by reading on; when none does, the source jumps back to the
// line after the start line and the rest is taken line by line.
class SectionStripper {
 public:
  static constexpr std::size_t kDefaultBuffer = 256 * 1024;

  SectionStripper(LineEnds lineEnds, std::size_t bufferSize = kDefaultBuffer);

  // False when the source cannot be read or the sink refuses bytes.
  bool Run(ByteSource& source, ByteSink& sink);

 private:
  bool Fill();
  void Drop(std::size_t count);
  bool Emit(const char* data, std::size_t size);
  bool TakeBackLine();
  // One line fills the buffer: pass it on in part, ready to take it back.
  bool PassOnPartOfLongLine();
  bool SkipPastLineEnd();
  bool FindAhead(const KeyFinder& finder, bool& found);
  bool RunOutside(bool& orphan, long long& afterStart);
  bool RunOrphan();
  bool KeepOrDropOrphanLine(const char* line, std::size_t size);

  LineEnds m_lineEnds;
  std::vector<char> m_buffer;
  std::size_t m_used = 0;
  long long m_base = 0;  // source offset of m_buffer[0]
  bool m_end = false;    // the source has no more bytes
  bool m_failed = false;
  ByteSource* m_source = nullptr;
  ByteSink* m_sink = nullptr;
  // Set while the line at m_buffer[0] began before it and was passed on in
  // part; m_lineOut is where that line begins in the sink.
  bool m_partial = false;
  long long m_lineOut = 0;
  bool m_lastWasCr = false;  // the last byte passed on, for the CR LF rewrite
};
