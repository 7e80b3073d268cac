#include "update/VersionDocument.h"

#include "update/WinHttpHandle.h"

#ifndef NORVANE_SITE_HOST
#error "NORVANE_SITE_HOST must name the maker's web site host"
#endif

namespace {

// WinHTTP takes UTF-16; the host setting is plain ASCII, so the literal
// concatenation with L"" widens it at compile time.
constexpr wchar_t kSiteHost[] = L"" NORVANE_SITE_HOST;
// The agent's spelling is what the maker's server has always seen.
constexpr wchar_t kUserAgent[] = L"Software Verion Checker";
constexpr wchar_t kMethod[] = L"GET";
constexpr wchar_t kDocumentPath[] = L"/product_versions.xml";
constexpr INTERNET_PORT kPort = 80;

// WinHTTP's documented defaults, set explicitly. Wine's client otherwise
// waits for response headers forever when a server accepts and never answers.
constexpr int kResolveTimeoutMs = 0;
constexpr int kConnectTimeoutMs = 60000;
constexpr int kSendTimeoutMs = 30000;
constexpr int kReceiveTimeoutMs = 30000;
constexpr DWORD kReceiveResponseTimeoutMs = 90000;

char g_versionDocument[kMaxVersionDocument + 1];

// Reads the body straight into the buffer, chunk by chunk, and returns the
// number of bytes stored. A failed query or read keeps what came before it;
// failures are silent, nothing is logged.
DWORD ReadBody(const WinHttpApi& http, HINTERNET request) {
  DWORD position = 0;
  for (;;) {
    DWORD available = 0;
    if (!http.QueryDataAvailable(request, &available))
      break;
    if (available == 0)
      break;
    // Checked before reading, so a chunk that would pass the bound is dropped whole.
    if (static_cast<std::size_t>(position) + available > kMaxVersionDocument)
      break;
    DWORD read = 0;
    if (!http.ReadData(request, g_versionDocument + position, available, &read))
      break;
    position += read;
  }
  return position;
}

}  // namespace

const char* VersionDocumentBuffer() {
  return g_versionDocument;
}

void FetchVersionDocument(DWORD& length) {
  const WinHttpApi* api = LoadWinHttp();
  if (api == nullptr)
    return;
  const WinHttpApi& http = *api;
  WinHttpHandle session(http, http.Open(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                        WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session)
    return;
  http.SetTimeouts(session.Get(), kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs,
                   kReceiveTimeoutMs);

  WinHttpHandle connection(http, http.Connect(session.Get(), kSiteHost, kPort, 0));
  if (!connection)
    return;

  WinHttpHandle request(
      http, http.OpenRequest(connection.Get(), kMethod, kDocumentPath, nullptr, WINHTTP_NO_REFERER,
                             WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_REFRESH));
  if (!request)
    return;
  DWORD responseTimeout = kReceiveResponseTimeoutMs;
  http.SetOption(request.Get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                 sizeof(responseTimeout));

  if (!http.SendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0,
                        0, 0) ||
      !http.ReceiveResponse(request.Get(), nullptr)) {
    return;
  }

  // The status is not examined: an error page is parsed like the document.
  const DWORD position = ReadBody(http, request.Get());
  g_versionDocument[position] = '\0';
  length = position;
}
