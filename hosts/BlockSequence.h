#pragma once

// The block and unblock sequences of the Block/Unblock command. A sequence
// clears the read-only protection when it finds it, changes the file, and
// returns; the caller shows the outcome and then calls FinishSequence, which
// puts the protection back after every outcome, success or failure.
struct SequenceResult {
  int succeeded;        // 1 success, 0 failure; a failure left the file unchanged
  int clearedReadOnly;  // 1 when the sequence found the file read-only and cleared it
};

// Removes any block section, whole or without its end line, and appends a
// fresh one, as one change: the file never holds two sections, and a failed
// block leaves it exactly as it was.
SequenceResult RunBlockSequence(const char* hostsPath);

// Removes the block section.
SequenceResult RunUnblockSequence(const char* hostsPath);

// Restores the read-only protection when the sequence cleared it.
void FinishSequence(const char* hostsPath, const SequenceResult& result);
