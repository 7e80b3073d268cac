/*
 * Records each step the file layer takes, installing itself as the step observer for its lifetime.
 * OnStep copies each step's strings and bytes and lets an optional refuser fail the step by
 * returning nonzero; Count tallies only steps that went through.
 */
#include "tests/hosts/StepRecorder.h"

StepRecorder::StepRecorder(Refuser refuser) : m_refuser(std::move(refuser)) {
  SetFileStepObserver(this);
}

StepRecorder::~StepRecorder() {
  SetFileStepObserver(nullptr);
}

int StepRecorder::Count(FileStepKind kind) const {
  int count = 0;
  for (const RecordedStep& step : m_steps)
    count += step.kind == kind && step.refusedWith == 0;
  return count;
}

int StepRecorder::OnStep(const FileStep& step) {
  // Refused steps are counted here too, so the refuser's first call for a kind gets 0.
  int before = 0;
  for (const RecordedStep& seen : m_steps)
    before += seen.kind == step.kind;
  const int refused = m_refuser ? m_refuser(step, before) : 0;
  m_steps.push_back(RecordedStep{
      step.kind, step.path ? step.path : "", step.target ? step.target : "", step.handle,
      step.offset, step.data ? std::string(step.data, step.size) : std::string(), refused});
  return refused;
}
