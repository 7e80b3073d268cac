#pragma once
#include <cstddef>
#include <string>

// Finds a lower-case key in raw bytes as if the bytes had been lower-cased in
// the C locale: only A-Z fold, every other byte (NUL, Ctrl-Z, 8-bit) must
// match exactly. A status test must cost little more than reading the file,
// so blocks of bytes are first screened by two of the key's characters in
// a loop simple enough for the compiler to vectorise; only blocks that pass
// are searched exactly.
class KeyFinder {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  explicit KeyFinder(const char* lowerKey);

  // Offset of the first match in data[0, size), or npos.
  std::size_t Find(const char* data, std::size_t size) const;

  std::size_t Length() const { return m_key.size(); }

 private:
  std::size_t FindExact(const unsigned char* data, std::size_t begin, std::size_t end) const;

  std::string m_key;
  std::size_t m_probe[2];        // positions in the key used by the screen
  unsigned char m_probeChar[2];  // the key's characters there
  unsigned char m_probeFold[2];  // 0x20 where that character is a letter
};

// C-locale lower-casing of one byte: A-Z only.
inline unsigned char LowerAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}
