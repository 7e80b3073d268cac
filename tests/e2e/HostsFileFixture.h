#pragma once
// A test fixture around the prefix's real hosts file, the one Norvane.exe
// works on: it remembers the file (bytes and read-only attribute) before the
// test and puts it back afterwards, whatever the test did to it (emptied it,
// removed it, put a directory in its place).

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

class HostsFileFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const char* HostsPath() const { return m_path; }
  bool HostsExists() const;
  std::string ReadHosts() const;
  // Replaces the hosts file (or the directory in its place) with a file holding bytes.
  void WriteHosts(const std::string& bytes);
  void RemoveHosts();
  // Puts an empty directory where the hosts file was, so that every operation on it fails.
  void PutDirectoryAtHostsPath();
  bool HostsIsReadOnly() const;
  void SetHostsReadOnly(bool readOnly);

 private:
  char m_path[MAX_PATH] = "";
  bool m_hadFile = false;
  bool m_wasReadOnly = false;
  std::string m_savedBytes;
};
