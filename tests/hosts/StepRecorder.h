#pragma once
#include <functional>
#include <string>
#include <vector>

#include "hosts/FileSteps.h"

// One step the file layer took (or was refused), with copies of its data.
struct RecordedStep {
  FileStepKind kind;
  std::string path;
  std::string target;
  long long handle;
  long long offset;
  std::string data;
  int refusedWith;  // 0 when the step happened
};

// Installs itself as the file layer's step observer for its lifetime and
// records every step. A test may refuse steps by their number and kind.
class StepRecorder : public FileStepObserver {
 public:
  // Given the step and how many steps of its kind came before it; returns 0
  // or the error to fail it with.
  using Refuser = std::function<int(const FileStep& step, int countOfKind)>;

  explicit StepRecorder(Refuser refuser = nullptr);
  ~StepRecorder() override;
  StepRecorder(const StepRecorder&) = delete;
  StepRecorder& operator=(const StepRecorder&) = delete;

  int OnStep(const FileStep& step) override;
  const std::vector<RecordedStep>& Steps() const { return m_steps; }
  int Count(FileStepKind kind) const;

 private:
  Refuser m_refuser;
  std::vector<RecordedStep> m_steps;
};
