/*
 * Keeps the process-wide live object count in one atomic, usable from any thread.
 */
#include "win/GuiObjectCount.h"

#include <atomic>

namespace {
std::atomic<long> g_liveGuiObjects{0};
}

long LiveGuiObjects() {
  return g_liveGuiObjects.load();
}
void CountGuiObjectTaken() {
  ++g_liveGuiObjects;
}
void CountGuiObjectReleased() {
  --g_liveGuiObjects;
}
