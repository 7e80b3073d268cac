#include "hosts/SectionStripper.h"

#include <cstring>
#include <string_view>

#include "hosts/SectionRules.h"

namespace {

// Offset of the last line feed in data[0, size), or size when there is none.
std::size_t LastLineFeed(const char* data, std::size_t size) {
  for (std::size_t i = size; i > 0; --i) {
    if (data[i - 1] == '\n')
      return i - 1;
  }
  return size;
}

}  // namespace

SectionStripper::SectionStripper(LineEnds lineEnds, std::size_t bufferSize) : m_lineEnds(lineEnds) {
  // A filler line must fit whole, and a key with room to spare.
  std::size_t floor = 2 * kLongestFillerLine;
  if (floor < 4 * StartKeyFinder().Length())
    floor = 4 * StartKeyFinder().Length();
  m_buffer.resize(bufferSize < floor ? floor : bufferSize);
}

bool SectionStripper::Fill() {
  while (m_used < m_buffer.size() && !m_end) {
    const long got = m_source->Read(m_buffer.data() + m_used, m_buffer.size() - m_used);
    if (got < 0) {
      m_failed = true;
      return false;
    }
    if (got == 0)
      m_end = true;
    m_used += static_cast<std::size_t>(got);
  }
  return true;
}

void SectionStripper::Drop(std::size_t count) {
  std::memmove(m_buffer.data(), m_buffer.data() + count, m_used - count);
  m_used -= count;
  m_base += static_cast<long long>(count);
}

bool SectionStripper::Emit(const char* data, std::size_t size) {
  if (size == 0)
    return true;
  if (m_lineEnds == LineEnds::Keep) {
    m_failed = m_failed || !m_sink->Put(data, size);
    return !m_failed;
  }
  // Every LF without a CR before it becomes CR LF. The byte before the first
  // one may have been passed on in an earlier piece.
  std::size_t pos = 0;
  bool ok = true;
  while (ok && pos < size) {
    const void* hit = std::memchr(data + pos, '\n', size - pos);
    if (!hit) {
      ok = m_sink->Put(data + pos, size - pos);
      break;
    }
    const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
    const bool crBefore = lf > 0 ? data[lf - 1] == '\r' : m_lastWasCr;
    ok = m_sink->Put(data + pos, lf - pos) &&
         m_sink->Put("\r\n" + (crBefore ? 1 : 0), crBefore ? 1 : 2);
    pos = lf + 1;
  }
  m_lastWasCr = data[size - 1] == '\r';
  m_failed = m_failed || !ok;
  return ok;
}

bool SectionStripper::TakeBackLine() {
  m_partial = false;
  m_lastWasCr = false;
  m_failed = m_failed || !m_sink->Rewind(m_lineOut);
  return !m_failed;
}

bool SectionStripper::PassOnPartOfLongLine() {
  if (!m_partial) {
    m_lineOut = m_sink->Position();
    m_partial = true;
  }
  // The last bytes wait: a key may begin among them.
  const std::size_t count = m_used - (StartKeyFinder().Length() - 1);
  if (!Emit(m_buffer.data(), count))
    return false;
  Drop(count);
  return true;
}

bool SectionStripper::SkipPastLineEnd() {
  for (;;) {
    const void* hit = std::memchr(m_buffer.data(), '\n', m_used);
    if (hit) {
      Drop(static_cast<std::size_t>(static_cast<const char*>(hit) - m_buffer.data()) + 1);
      return true;
    }
    Drop(m_used);
    if (m_end || !Fill())
      return false;
  }
}

bool SectionStripper::FindAhead(const KeyFinder& finder, bool& found) {
  for (;;) {
    if (!Fill())
      return false;
    const std::size_t at = finder.Find(m_buffer.data(), m_used);
    if (at != KeyFinder::npos) {
      Drop(at);
      found = true;
      return true;
    }
    if (m_end) {
      Drop(m_used);
      found = false;
      return true;
    }
    Drop(m_used - (finder.Length() - 1));  // a key may begin in the last bytes
  }
}

bool SectionStripper::RunOutside(bool& orphan, long long& afterStart) {
  for (;;) {
    if (!Fill())
      return false;
    if (m_used == 0)
      return true;
    std::size_t key = StartKeyFinder().Find(m_buffer.data(), m_used);
    if (key == KeyFinder::npos) {
      if (m_end) {
        const bool ok = Emit(m_buffer.data(), m_used);
        Drop(m_used);
        return ok;
      }
      // Whole lines stay; the unfinished last one waits for the rest.
      const std::size_t lf = LastLineFeed(m_buffer.data(), m_used);
      if (lf == m_used) {
        if (!PassOnPartOfLongLine())
          return false;
        continue;
      }
      m_partial = false;
      if (!Emit(m_buffer.data(), lf + 1))
        return false;
      Drop(lf + 1);
      continue;
    }

    // A start line: the lines before it stay, the line itself goes.
    const std::size_t lf = LastLineFeed(m_buffer.data(), key);
    if (lf < key) {
      if (!Emit(m_buffer.data(), lf + 1))
        return false;
      Drop(lf + 1);
      key -= lf + 1;
      m_partial = false;
    } else if (m_partial && !TakeBackLine()) {
      return false;
    }
    Drop(key);
    if (!SkipPastLineEnd())
      return !m_failed;  // the start line was the last line
    afterStart = m_base;

    bool found = false;
    if (!FindAhead(EndKeyFinder(), found))
      return false;
    if (!found) {
      orphan = true;
      return true;
    }
    if (!SkipPastLineEnd() && m_failed)
      return false;
  }
}

bool SectionStripper::KeepOrDropOrphanLine(const char* line, std::size_t size) {
  if (m_partial) {
    // The end of a line longer than the buffer: no empty line and no entry,
    // so it goes only when it holds a start key.
    if (StartKeyFinder().Find(line, size) != KeyFinder::npos)
      return TakeBackLine();
    m_partial = false;
    return Emit(line, size);
  }
  return IsSectionFiller(std::string_view(line, size)) || Emit(line, size);
}

bool SectionStripper::RunOrphan() {
  for (;;) {
    if (!Fill())
      return false;
    if (m_used == 0)
      return true;
    std::size_t pos = 0;
    for (;;) {
      const void* hit = std::memchr(m_buffer.data() + pos, '\n', m_used - pos);
      if (!hit)
        break;
      const std::size_t next =
          static_cast<std::size_t>(static_cast<const char*>(hit) - m_buffer.data()) + 1;
      if (!KeepOrDropOrphanLine(m_buffer.data() + pos, next - pos))
        return false;
      pos = next;
    }
    if (m_end) {
      const bool ok = pos == m_used || KeepOrDropOrphanLine(m_buffer.data() + pos, m_used - pos);
      Drop(m_used);
      return ok;
    }
    if (pos > 0) {
      Drop(pos);
      continue;
    }
    // The unfinished line fills the buffer.
    if (StartKeyFinder().Find(m_buffer.data(), m_used) != KeyFinder::npos) {
      if (m_partial && !TakeBackLine())
        return false;
      m_partial = false;
      if (!SkipPastLineEnd() && m_failed)
        return false;
      continue;
    }
    if (!PassOnPartOfLongLine())
      return false;
  }
}

bool SectionStripper::Run(ByteSource& source, ByteSink& sink) {
  m_source = &source;
  m_sink = &sink;
  m_used = 0;
  m_base = 0;
  m_end = false;
  m_failed = false;
  m_partial = false;
  m_lastWasCr = false;
  bool orphan = false;
  long long afterStart = 0;
  if (!RunOutside(orphan, afterStart))
    return false;
  if (!orphan)
    return true;
  if (!source.Seek(afterStart))
    return false;
  m_used = 0;
  m_base = afterStart;
  m_end = false;
  m_partial = false;
  return RunOrphan();
}
