#include "hosts/KeyFinder.h"

namespace {
// Positions screened per step: a fixed count lets the compiler vectorise.
constexpr std::size_t kBlock = 256;
}  // namespace

KeyFinder::KeyFinder(const char* lowerKey) : m_key(lowerKey) {
  const std::size_t m = m_key.size();
  const std::size_t last = m == 0 ? 0 : m - 1;
  m_probe[0] = m / 4 < last ? m / 4 : last;
  m_probe[1] = m / 2 + 1 < last ? m / 2 + 1 : last;
  for (int p = 0; p < 2; ++p) {
    const unsigned char c = m == 0 ? 0 : static_cast<unsigned char>(m_key[m_probe[p]]);
    // For a letter, setting bit 0x20 maps A-Z onto a-z, so a byte that
    // matches after lower-casing also passes: the screen loses no match.
    m_probeFold[p] = (c >= 'a' && c <= 'z') ? 0x20 : 0;
    m_probeChar[p] = c;
  }
}

std::size_t KeyFinder::Find(const char* data, std::size_t size) const {
  const std::size_t m = m_key.size();
  if (m == 0)
    return 0;
  if (size < m)
    return npos;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  const std::size_t starts = size - m + 1;  // possible match positions
  const unsigned char* a = bytes + m_probe[0];
  const unsigned char* b = bytes + m_probe[1];
  const unsigned char ka = m_probeChar[0], kb = m_probeChar[1];
  const unsigned char fa = m_probeFold[0], fb = m_probeFold[1];
  std::size_t block = 0;
  for (; block + kBlock <= starts; block += kBlock) {
    // Zero exactly where both probes match; the block's least value says
    // whether any position does (a min reduction vectorises well).
    unsigned char least = 0xff;
    for (std::size_t i = block; i < block + kBlock; ++i) {
      const unsigned char miss =
          static_cast<unsigned char>(((a[i] | fa) ^ ka) | ((b[i] | fb) ^ kb));
      least = miss < least ? miss : least;
    }
    if (least == 0) {
      const std::size_t found = FindExact(bytes, block, block + kBlock);
      if (found != npos)
        return found;
    }
  }
  return FindExact(bytes, block, starts);
}
std::size_t KeyFinder::FindExact(const unsigned char* data, std::size_t begin,
                                 std::size_t end) const {
  const unsigned char* key = reinterpret_cast<const unsigned char*>(m_key.data());
  const std::size_t m = m_key.size();
  for (std::size_t i = begin; i < end; ++i) {
    std::size_t j = 0;
    while (j < m && LowerAscii(data[i + j]) == key[j])
      ++j;
    if (j == m)
      return i;
  }
  return npos;
}
