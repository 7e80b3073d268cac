#pragma once
#include <string>

// A fresh folder for one test, removed with everything in it afterwards.
// Under Wine it lies in the prefix's own temp folder, never near a real
// hosts file.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const char* name) const;

  // Names of the entries in the folder, sorted.
  std::string Listing() const;

 private:
  std::string m_path;
};

// Whole-file helpers in binary mode; Slurp of a missing file is "<missing>".
void WriteBytes(const std::string& path, const std::string& bytes);
std::string Slurp(const std::string& path);

// The line end the engine writes on this platform.
const char* Eol();

// text with every "\n" turned into the platform's line end.
std::string Lines(const std::string& text);
