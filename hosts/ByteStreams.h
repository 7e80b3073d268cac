#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Where the bytes of a rewrite come from: the old file, read once from the
// start, with an occasional jump back.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Bytes read (0 at the end), or -1 on an error.
  virtual long Read(char* buffer, std::size_t size) = 0;
  virtual bool Seek(long long offset) = 0;
};

// Where they go: the new file. Rewind takes back bytes already put, so a
// line can be passed on before it is known whether it stays.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Put(const char* data, std::size_t size) = 0;
  virtual long long Position() const = 0;
  virtual bool Rewind(long long position) = 0;
};

// A sink that gathers bytes in a fixed buffer and writes them out at known
// offsets, so memory does not grow with the file. Finish writes what is left
// and cuts off anything written past the end by a rewind.
class BufferedSink : public ByteSink {
 public:
  explicit BufferedSink(std::size_t capacity);

  bool Put(const char* data, std::size_t size) override;
  long long Position() const override { return m_start + static_cast<long long>(m_used); }
  bool Rewind(long long position) override;
  bool Finish();

 protected:
  virtual bool WriteOut(long long offset, const char* data, std::size_t size) = 0;
  virtual bool CutTo(long long size) = 0;

 private:
  bool Drain();
  void Advance(std::size_t written);  // past bytes written out at m_start

  std::vector<char> m_buffer;
  std::size_t m_used = 0;
  long long m_start = 0;   // file offset of m_buffer[0]
  long long m_extent = 0;  // bytes the file holds so far
};

// Puts every byte the source has left into the sink, chunk bytes at a time
// through one buffer; false when a read or a put fails.
bool CopyAll(ByteSource& from, ByteSink& to, std::size_t chunk);

// A sink into a string, for text already in memory.
class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& out) : m_out(out) {}
  bool Put(const char* data, std::size_t size) override {
    m_out.append(data, size);
    return true;
  }
  long long Position() const override { return static_cast<long long>(m_out.size()); }
  bool Rewind(long long position) override {
    m_out.resize(static_cast<std::size_t>(position));
    return true;
  }

 private:
  std::string& m_out;
};

// A source over a string.
class StringSource : public ByteSource {
 public:
  explicit StringSource(const std::string& text) : m_text(text) {}
  long Read(char* buffer, std::size_t size) override {
    const std::size_t n = size < m_text.size() - m_at ? size : m_text.size() - m_at;
    m_text.copy(buffer, n, m_at);
    m_at += n;
    return static_cast<long>(n);
  }
  bool Seek(long long offset) override {
    if (offset < 0 || static_cast<std::size_t>(offset) > m_text.size())
      return false;
    m_at = static_cast<std::size_t>(offset);
    return true;
  }

 private:
  const std::string& m_text;
  std::size_t m_at = 0;
};
