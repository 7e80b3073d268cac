#include "win/ShellOpen.h"

#include <shellapi.h>

#include "win/SystemLibrary.h"

namespace {

decltype(&::ShellExecuteA) LoadShellExecute() {
  // Kept loaded for the rest of the run: the shell may leave threads of its own behind.
  HMODULE shell = LoadSystemLibrary("shell32.dll");
  decltype(&::ShellExecuteA) shellExecute = nullptr;
  return shell != nullptr && FindFunction(shell, "ShellExecuteA", shellExecute) ? shellExecute
                                                                                : nullptr;
}

}  // namespace

void ShellOpenAddress(const char* address, int showCommand) {
  static const auto shellExecute = LoadShellExecute();
  if (shellExecute != nullptr)
    shellExecute(nullptr, "open", address, nullptr, nullptr, showCommand);
}
