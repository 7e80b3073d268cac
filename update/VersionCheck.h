#pragma once

#include <windows.h>

#include <memory>

#include "update/VersionAnnouncer.h"

// Fetches the version document and extracts its version. Returns 1 and
// leaves the version text in `version` (256 bytes) when it differs from the
// program's own; returns 0 with `version` empty otherwise, failures included.
int GetNewerVersion(char* version);

// The worker's body: one check, and the announcement offered to `announcer`
// when a different version is published. Always returns 0.
DWORD VersionCheckThread(VersionAnnouncer& announcer);

// The name of the event the worker sets as its very last step, when a
// program holds an event of that name for this process: the tests' sign that
// the check has run to its end, whatever it found. `name` holds 64 bytes.
void VersionCheckDoneEventName(DWORD processId, char* name);

// Starts the worker (VersionCheckThread) at normal priority, default stack, not waited for.
// Returns false when the thread cannot be started (then there is simply no check).
bool StartVersionCheck(std::shared_ptr<VersionAnnouncer> announcer);
