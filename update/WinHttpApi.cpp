/*
 * Resolves WinHTTP's entry points from the system library once per process and hands out the
 * filled table, or null.
 */
#include "update/WinHttpApi.h"

#include "win/SystemLibrary.h"

namespace {

bool Load(WinHttpApi& api) {
  HMODULE module = LoadSystemLibrary("winhttp.dll");
  if (module == nullptr)
    return false;
  // The && chain stops at the first name not found, and the whole table is then refused.
  return FindFunction(module, "WinHttpOpen", api.Open) &&
         FindFunction(module, "WinHttpConnect", api.Connect) &&
         FindFunction(module, "WinHttpOpenRequest", api.OpenRequest) &&
         FindFunction(module, "WinHttpSetTimeouts", api.SetTimeouts) &&
         FindFunction(module, "WinHttpSetOption", api.SetOption) &&
         FindFunction(module, "WinHttpSendRequest", api.SendRequest) &&
         FindFunction(module, "WinHttpReceiveResponse", api.ReceiveResponse) &&
         FindFunction(module, "WinHttpQueryDataAvailable", api.QueryDataAvailable) &&
         FindFunction(module, "WinHttpReadData", api.ReadData) &&
         FindFunction(module, "WinHttpCloseHandle", api.CloseHandle);
}

}  // namespace

const WinHttpApi* LoadWinHttp() {
  // A function-local static is initialised once, even when two threads get here together.
  static WinHttpApi api{};
  // Load runs only on the first call: a failed load is not retried, and every later call returns
  // null.
  static const bool loaded = Load(api);
  return loaded ? &api : nullptr;
}
