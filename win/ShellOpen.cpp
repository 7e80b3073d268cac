#include "win/ShellOpen.h"

#include <shellapi.h>

namespace {

decltype(&::ShellExecuteA) LoadShellExecute() {
  // By its full path in the system folder, never from the program's folder.
  char path[MAX_PATH];
  const UINT folder = ::GetSystemDirectoryA(path, MAX_PATH);
  const char kName[] = "\\shell32.dll";
  if (folder == 0 || folder + sizeof kName > MAX_PATH)
    return nullptr;
  ::lstrcpyA(path + folder, kName);
  // Kept loaded for the rest of the run: the shell may leave threads of its own behind.
  HMODULE shell = ::LoadLibraryA(path);
  if (shell == nullptr)
    return nullptr;
  return reinterpret_cast<decltype(&::ShellExecuteA)>(
      reinterpret_cast<void*>(::GetProcAddress(shell, "ShellExecuteA")));
}

}  // namespace

void ShellOpenAddress(const char* address, int showCommand) {
  static const auto shellExecute = LoadShellExecute();
  if (shellExecute != nullptr)
    shellExecute(nullptr, "open", address, nullptr, nullptr, showCommand);
}
