/*
 * Put gathers bytes in the buffer, and Drain writes them at m_start and moves m_start forward.
 * m_extent remembers how far the file reaches, so Finish can cut away bytes left past an end that
 * was rewound.
 */
#include "hosts/ByteStreams.h"

#include <cstring>

BufferedSink::BufferedSink(std::size_t capacity) : m_buffer(capacity) {}

bool BufferedSink::Drain() {
  if (m_used == 0)
    return true;
  if (!WriteOut(m_start, m_buffer.data(), m_used))
    return false;
  Advance(m_used);
  m_used = 0;
  return true;
}

void BufferedSink::Advance(std::size_t written) {
  m_start += static_cast<long long>(written);
  if (m_start > m_extent)
    m_extent = m_start;
}

bool BufferedSink::Put(const char* data, std::size_t size) {
  // With the 256 KiB chunk the file layer uses, a run of 128 KiB or more is written straight out,
  // after the buffered bytes so the order holds.
  if (size >= m_buffer.size() / 2) {
    // Large runs go out from where they lie, without a copy.
    if (!Drain() || !WriteOut(m_start, data, size))
      return false;
    Advance(size);
    return true;
  }
  if (m_used + size > m_buffer.size() && !Drain())
    return false;
  std::memcpy(m_buffer.data() + m_used, data, size);
  m_used += size;
  return true;
}

bool BufferedSink::Rewind(long long position) {
  if (position < 0 || position > Position())
    return false;
  if (position >= m_start) {
    m_used = static_cast<std::size_t>(position - m_start);
  } else {
    // Already written: later writes go over it, Finish cuts the rest.
    m_used = 0;
    m_start = position;
  }
  return true;
}

bool BufferedSink::Finish() {
  if (!Drain())
    return false;
  // For example, 10 bytes are written, the sink rewinds to 4 and 2 more are put: Finish drains to
  // 6, extent is still 10, so the file is cut to 6.
  return m_extent <= m_start || CutTo(m_start);
}

bool CopyAll(ByteSource& from, ByteSink& to, std::size_t chunk) {
  std::vector<char> buffer(chunk);
  for (;;) {
    const long got = from.Read(buffer.data(), buffer.size());
    if (got < 0)
      return false;
    if (got == 0)
      return true;
    if (!to.Put(buffer.data(), static_cast<std::size_t>(got)))
      return false;
  }
}
