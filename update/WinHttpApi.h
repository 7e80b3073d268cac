#pragma once

#include <windows.h>
#include <winhttp.h>

// WinHTTP's entry points, looked up in winhttp.dll the first time a check
// needs them. The program does not import WinHTTP: loading it (and the COM,
// RPC and socket libraries it pulls in) at process start would delay the
// main window, while the check runs on its worker thread afterwards anyway.
struct WinHttpApi {
  decltype(&::WinHttpOpen) Open;
  decltype(&::WinHttpConnect) Connect;
  decltype(&::WinHttpOpenRequest) OpenRequest;
  decltype(&::WinHttpSetTimeouts) SetTimeouts;
  decltype(&::WinHttpSetOption) SetOption;
  decltype(&::WinHttpSendRequest) SendRequest;
  decltype(&::WinHttpReceiveResponse) ReceiveResponse;
  decltype(&::WinHttpQueryDataAvailable) QueryDataAvailable;
  decltype(&::WinHttpReadData) ReadData;
  decltype(&::WinHttpCloseHandle) CloseHandle;
};

// The entry points, or null when winhttp.dll or one of them is missing (then
// there is no check). Loaded once per process and never unloaded; safe to
// call from any thread.
const WinHttpApi* LoadWinHttp();
