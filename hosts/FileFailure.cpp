/*
 * Keeps one process-wide failure record and one step observer pointer, each a function-local
 * static. ClearFileFailure resets every field; NoteFileFailure replaces path and code but leaves
 * noRoomBeside as it was.
 */
#include "hosts/FileFailure.h"

#include "hosts/FileSteps.h"

namespace {

FileFailure& Record() {
  static FileFailure record;
  return record;
}

FileStepObserver*& Observer() {
  static FileStepObserver* observer = nullptr;
  return observer;
}

}  // namespace

void ClearFileFailure() {
  Record() = FileFailure();
}

void NoteFileFailure(const std::string& path, int code) {
  Record().path = path;
  Record().code = code;
}

void NoteNoRoomBeside() {
  Record().noRoomBeside = true;
}

const FileFailure& LastFileFailure() {
  return Record();
}

std::string DescribeFileFailure(const FileFailure& failure) {
  if (failure.code == 0)
    return std::string();
  return failure.path + ": " + SystemErrorText(failure.code);
}

void SetFileStepObserver(FileStepObserver* observer) {
  Observer() = observer;
}

FileStepObserver* CurrentFileStepObserver() {
  return Observer();
}
