#include "update/WinHttpApi.h"

namespace {

template <typename Function>
bool Find(HMODULE module, const char* name, Function& function) {
  // GetProcAddress returns a generic pointer; the type comes from winhttp.h.
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
  return function != nullptr;
}

bool Load(WinHttpApi& api) {
  // By its full path in the system folder, never from the program's folder or the current
  // one (a 32-bit process on 64-bit Windows is redirected to its own system folder).
  char path[MAX_PATH];
  const UINT folder = ::GetSystemDirectoryA(path, MAX_PATH);
  const char kName[] = "\\winhttp.dll";
  if (folder == 0 || folder + sizeof kName > MAX_PATH)
    return false;
  lstrcpyA(path + folder, kName);
  HMODULE module = ::LoadLibraryA(path);
  if (module == nullptr)
    return false;
  return Find(module, "WinHttpOpen", api.Open) && Find(module, "WinHttpConnect", api.Connect) &&
         Find(module, "WinHttpOpenRequest", api.OpenRequest) &&
         Find(module, "WinHttpSetTimeouts", api.SetTimeouts) &&
         Find(module, "WinHttpSetOption", api.SetOption) &&
         Find(module, "WinHttpSendRequest", api.SendRequest) &&
         Find(module, "WinHttpReceiveResponse", api.ReceiveResponse) &&
         Find(module, "WinHttpQueryDataAvailable", api.QueryDataAvailable) &&
         Find(module, "WinHttpReadData", api.ReadData) &&
         Find(module, "WinHttpCloseHandle", api.CloseHandle);
}

}  // namespace

const WinHttpApi* LoadWinHttp() {
  // A function-local static is initialised once, even when two threads get here together.
  static WinHttpApi api{};
  static const bool loaded = Load(api);
  return loaded ? &api : nullptr;
}
