/*
 * Gives each test a fresh folder under the system temp folder and deletes it with its contents
 * afterwards. Also provides binary whole-file read and write helpers and line-end conversion that
 * follows kSystemLineEnds.
 */
#include "tests/hosts/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "hosts/BlockSection.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  // The steady-clock stamp and the process-wide counter make up each name. If create_directory
  // returns false because the name exists, the loop tries the next counter value, up to 100
  // attempts before throwing.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        fs::temp_directory_path() /
        ("norvane-hosts-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::error_code error;
    if (fs::create_directory(candidate, error)) {
      m_path = candidate.string();
      return;
    }
  }
  throw std::runtime_error("no temp folder");
}

TempFolder::~TempFolder() {
  // Every call here uses the error_code overloads, so the destructor never throws and failures are
  // ignored.
  std::error_code error;
  // Read-only files would stop the removal on Windows.
  for (const auto& entry : fs::recursive_directory_iterator(m_path, error))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, error);
  fs::remove_all(m_path, error);
}

std::string TempFolder::File(const char* name) const {
  return (fs::path(m_path) / name).string();
}

std::string TempFolder::Listing() const {
  std::vector<std::string> names;
  // This uses the throwing iterator, so a folder that has vanished throws instead of giving an
  // empty listing.
  for (const auto& entry : fs::directory_iterator(m_path))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& name : names)
    out += (out.empty() ? "" : " ") + name;
  return out;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f)
    throw std::runtime_error("cannot write " + path);
  // ok is checked only after fclose, so the file is always closed. A short write and a failing
  // close both throw.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !ok)
    throw std::runtime_error("cannot write " + path);
}

std::string Slurp(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return "<missing>";
  std::string out;
  char buffer[65536];
  size_t got;
  // Reads in 64 KiB chunks until fread returns 0; a read error ends the loop just like end of
  // file.
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    out.append(buffer, got);
  std::fclose(f);
  return out;
}

const char* Eol() {
  return kSystemLineEnds == LineEnds::CrLf ? "\r\n" : "\n";
}

// With CrLf, "a\nb" becomes "a\r\nb". A "\r\n" already in the text would become "\r\r\n".
std::string Lines(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += Eol();
    else
      out += c;
  }
  return out;
}
