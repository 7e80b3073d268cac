#pragma once
#include <string>

// Why the last hosts-file operation failed, as the system put it. The
// operations themselves return only 1 or 0; the command-line front end adds
// this reason to its fixed failure message. The file layer notes the system
// error right after the call that made an operation fail (the engine runs on
// one thread, so one record is enough).
struct FileFailure {
  std::string path;           // the file the failing call was about
  int code = 0;               // errno, or a Windows error code; 0 when nothing failed
  bool noRoomBeside = false;  // no temporary file could be made beside the file
};

void ClearFileFailure();
void NoteFileFailure(const std::string& path, int code);
void NoteNoRoomBeside();
const FileFailure& LastFileFailure();

// "path: text", the system's own text for the code; empty when nothing failed.
std::string DescribeFileFailure(const FileFailure& failure);

// The system's text for an error code, without a trailing line end.
std::string SystemErrorText(int code);
