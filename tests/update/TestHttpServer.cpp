#include "tests/update/TestHttpServer.h"

#include <ws2tcpip.h>

#include <iphlpapi.h>

#include <memory>

namespace {

constexpr u_short kPort = 80;
// Another test program may hold the port for a moment; wait for it this long.
constexpr DWORD kBindPatienceMs = 20000;
constexpr DWORD kIoTimeoutMs = 10000;

sockaddr_in LoopbackPort80() {
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(kPort);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Binds a fresh socket to 127.0.0.1:80, retrying while the port is in use.
SOCKET BindPort80() {
  const DWORD start = GetTickCount();
  for (;;) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
      return s;
    sockaddr_in address = LoopbackPort80();
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
      return s;
    closesocket(s);
    if (GetTickCount() - start > kBindPatienceMs)
      return INVALID_SOCKET;
    Sleep(100);
  }
}

bool WaitReadable(SOCKET s, DWORD timeoutMs) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval tv = {static_cast<long>(timeoutMs / 1000), static_cast<long>((timeoutMs % 1000) * 1000)};
  return select(0, &set, nullptr, nullptr, &tv) == 1;
}

void SendAll(SOCKET s, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    const int n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
    if (n <= 0)
      return;  // the client went away, e.g. after cutting a long body
    sent += static_cast<size_t>(n);
  }
}

// The process holding the other end of a connection to our port 80, from the
// system's table of TCP connections and their owners.
DWORD LookUpSender(SOCKET client) {
  sockaddr_in peer = {};
  int size = sizeof(peer);
  if (getpeername(client, reinterpret_cast<sockaddr*>(&peer), &size) != 0)
    return 0;
  DWORD bytes = 0;
  GetExtendedTcpTable(nullptr, &bytes, FALSE, AF_INET, TCP_TABLE_OWNER_PID_CONNECTIONS, 0);
  std::unique_ptr<char[]> buffer(new char[bytes + 4096]);
  bytes += 4096;
  if (GetExtendedTcpTable(buffer.get(), &bytes, FALSE, AF_INET, TCP_TABLE_OWNER_PID_CONNECTIONS,
                          0) != NO_ERROR) {
    return 0;
  }
  const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(buffer.get());
  for (DWORD i = 0; i < table->dwNumEntries; ++i) {
    const MIB_TCPROW_OWNER_PID& row = table->table[i];
    if (static_cast<u_short>(row.dwLocalPort) == peer.sin_port &&
        static_cast<u_short>(row.dwRemotePort) == htons(kPort)) {
      return row.dwOwningPid;
    }
  }
  return 0;
}

// Wine finds a connection's owner by looking through the processes' open
// files, and a process that has only just connected may not be found at the
// first look: the client waits for its answer meanwhile, so look again.
DWORD SenderOf(SOCKET client) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (const DWORD sender = LookUpSender(client))
      return sender;
    Sleep(20);
  }
  return 0;
}

}  // namespace

TestHttpServer::TestHttpServer(std::string response, bool answerAtOnce)
    : m_response(std::move(response)),
      m_requestSeen(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_answered(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_release(CreateEventA(nullptr, TRUE, answerAtOnce ? TRUE : FALSE, nullptr)),
      m_stop(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

TestHttpServer::~TestHttpServer() {
  Stop();
  CloseHandle(m_requestSeen);
  CloseHandle(m_answered);
  CloseHandle(m_release);
  CloseHandle(m_stop);
}

bool TestHttpServer::Start() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
    return false;
  m_wsaStarted = true;
  m_listener = BindPort80();
  if (m_listener == INVALID_SOCKET || listen(m_listener, SOMAXCONN) != 0) {
    Stop();
    return false;
  }
  m_thread = std::thread([this] { Serve(); });
  return true;
}

void TestHttpServer::Stop() {
  SetEvent(m_stop);
  if (m_thread.joinable())
    m_thread.join();
  if (m_listener != INVALID_SOCKET) {
    closesocket(m_listener);
    m_listener = INVALID_SOCKET;
  }
  if (m_wsaStarted) {
    WSACleanup();
    m_wsaStarted = false;
  }
}

void TestHttpServer::Release() {
  SetEvent(m_release);
}

bool TestHttpServer::WaitForRequest(DWORD timeoutMs) {
  return WaitForSingleObject(m_requestSeen, timeoutMs) == WAIT_OBJECT_0;
}

bool TestHttpServer::WaitForAnswered(DWORD timeoutMs) {
  return WaitForSingleObject(m_answered, timeoutMs) == WAIT_OBJECT_0;
}

std::vector<std::string> TestHttpServer::Requests() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_requests;
}

std::vector<DWORD> TestHttpServer::Senders() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_senders;
}

std::string TestHttpServer::Response(const std::string& status, const std::string& body) {
  return "HTTP/1.1 " + status +
         "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void TestHttpServer::Serve() {
  while (WaitForSingleObject(m_stop, 0) != WAIT_OBJECT_0) {
    if (!WaitReadable(m_listener, 100))
      continue;
    SOCKET client = accept(m_listener, nullptr, nullptr);
    if (client == INVALID_SOCKET)
      continue;
    Handle(client);
  }
}

void TestHttpServer::Handle(SOCKET client) {
  std::string request;
  char chunk[4096];
  while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client, kIoTimeoutMs)) {
    const int n = recv(client, chunk, sizeof(chunk), 0);
    if (n <= 0)
      break;
    request.append(chunk, static_cast<size_t>(n));
  }
  // Asked while the sender still holds the connection open, waiting for the answer.
  const DWORD sender = SenderOf(client);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.push_back(request);
    m_senders.push_back(sender);
  }
  SetEvent(m_requestSeen);

  HANDLE waits[] = {m_release, m_stop};
  const bool answer = WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0;
  if (answer) {
    SendAll(client, m_response);
    // The client closes first, so the port is not left in TIME_WAIT for the next test.
    while (WaitReadable(client, kIoTimeoutMs) && recv(client, chunk, sizeof(chunk), 0) > 0) {
    }
  }
  // Whatever is left is reset rather than lingering on the port.
  linger reset = {1, 0};
  setsockopt(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&reset), sizeof(reset));
  closesocket(client);
  if (answer)
    SetEvent(m_answered);
}

RefusingPort::RefusingPort() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
    return;
  m_wsaStarted = true;
  m_socket = BindPort80();
}

RefusingPort::~RefusingPort() {
  if (m_socket != INVALID_SOCKET)
    closesocket(m_socket);
  if (m_wsaStarted)
    WSACleanup();
}
