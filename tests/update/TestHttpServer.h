#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 port 80 for the update-check tests. It
// reads each request's head, records it raw with the process that sent it,
// and answers with one canned response, at once or only after Release().
// Connections are handled one at a time on a thread of its own.
class TestHttpServer {
 public:
  // `response` is sent as is (status line, headers and body).
  explicit TestHttpServer(std::string response, bool answerAtOnce = true);
  ~TestHttpServer();

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Binds and listens, retrying for a while when the port is busy.
  bool Start();
  void Stop();
  // Lets a held answer go out.
  void Release();

  bool WaitForRequest(DWORD timeoutMs);
  // True once a response has been sent and its connection closed.
  bool WaitForAnswered(DWORD timeoutMs);
  std::vector<std::string> Requests();
  // The id of the process that made each request (0 when it could not be told).
  std::vector<DWORD> Senders();

  static std::string Response(const std::string& status, const std::string& body);

 private:
  void Serve();
  void Handle(SOCKET client);

  std::string m_response;
  SOCKET m_listener = INVALID_SOCKET;
  HANDLE m_requestSeen;
  HANDLE m_answered;
  HANDLE m_release;
  HANDLE m_stop;
  std::thread m_thread;
  std::mutex m_lock;
  std::vector<std::string> m_requests;
  std::vector<DWORD> m_senders;
  bool m_wsaStarted = false;
};

// Holds 127.0.0.1 port 80 bound without listening, so that a connection
// there is refused however other programs use the port meanwhile.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  bool Held() const { return m_socket != INVALID_SOCKET; }

 private:
  SOCKET m_socket = INVALID_SOCKET;
  bool m_wsaStarted = false;
};
