/*
 * Loads resources from the running executable's own module.
 */
#include "win/Resources.h"

HINSTANCE ResourceModule() {
  return ::GetModuleHandleA(nullptr);
}

std::string LoadResourceString(UINT id) {
  char buffer[1024] = {};
  const int length = ::LoadStringA(ResourceModule(), id, buffer, static_cast<int>(sizeof buffer));
  // Length 0, meaning no such string, gives an empty string.
  return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}
