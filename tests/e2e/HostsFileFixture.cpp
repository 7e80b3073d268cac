/*
 * Saves the hosts file's state before each test and restores it afterwards, working on the path
 * through Win32 attribute calls and stdio. SetUp records whether a regular file existed, its
 * read-only flag and its bytes. TearDown clears whatever now sits at the path, file or directory,
 * and only if a file existed before writes the saved bytes back and reapplies the flag. WriteHosts
 * and PutDirectoryAtHostsPath both call RemoveHosts first, so they work even over a read-only file
 * or a directory.
 */
#include "tests/e2e/HostsFileFixture.h"

#include <cstdio>

#include "hosts/HostsPath.h"

void HostsFileFixture::SetUp() {
  // The same path the program builds for itself.
  ASSERT_GT(GetHostsFilePath(m_path, sizeof m_path), 0);
  const DWORD attributes = GetFileAttributesA(m_path);
  // A directory at the path counts as no file, so TearDown will not try to restore one.
  m_hadFile = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (m_hadFile) {
    m_wasReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    m_savedBytes = ReadHosts();
  }
}

void HostsFileFixture::TearDown() {
  // When no file existed before the test, this removal alone puts the path back to that state.
  RemoveHosts();
  if (m_hadFile) {
    WriteHosts(m_savedBytes);
    SetHostsReadOnly(m_wasReadOnly);
  }
}

bool HostsFileFixture::HostsExists() const {
  const DWORD attributes = GetFileAttributesA(m_path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string HostsFileFixture::ReadHosts() const {
  std::string bytes;
  if (FILE* in = std::fopen(m_path, "rb")) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
      bytes.append(buffer, got);
    std::fclose(in);
  }
  return bytes;
}

void HostsFileFixture::WriteHosts(const std::string& bytes) {
  RemoveHosts();
  FILE* out = std::fopen(m_path, "wb");
  ASSERT_NE(out, nullptr) << "cannot write " << m_path;
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
  ASSERT_EQ(std::fclose(out), 0);
}

void HostsFileFixture::RemoveHosts() {
  const DWORD attributes = GetFileAttributesA(m_path);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    RemoveDirectoryA(m_path);
  } else {
    // The read-only bit is cleared first because DeleteFileA refuses to delete a read-only file.
    SetFileAttributesA(m_path, attributes & ~FILE_ATTRIBUTE_READONLY);
    DeleteFileA(m_path);
  }
}

void HostsFileFixture::PutDirectoryAtHostsPath() {
  RemoveHosts();
  ASSERT_TRUE(CreateDirectoryA(m_path, nullptr)) << "cannot create a directory at " << m_path;
}

bool HostsFileFixture::HostsIsReadOnly() const {
  const DWORD attributes = GetFileAttributesA(m_path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

void HostsFileFixture::SetHostsReadOnly(bool readOnly) {
  const DWORD attributes = GetFileAttributesA(m_path);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return;
  SetFileAttributesA(m_path, readOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                      : attributes & ~FILE_ATTRIBUTE_READONLY);
}
