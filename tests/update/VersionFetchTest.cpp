// The fetch and the check against a real HTTP server on 127.0.0.1 port 80
// (the test build's site host), started by each test itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/update/TestHttpServer.h"
#include "tests/update/TimeLimit.h"
#include "update/VersionCheck.h"
#include "update/VersionDocument.h"

namespace {

// The time allowed to each fetch or check call handed to RunWithTimeLimit.
constexpr DWORD kFetchLimitMs = 60000;

struct Fetched {
  DWORD length = 0;
  std::string document;
};

// Runs one fetch and copies the fetched bytes out of the shared VersionDocumentBuffer. The copy is
// taken only while the length is within kMaxVersionDocument, so an over-long length leaves
// document empty and the bound test's ASSERT_LE reports it.
Fetched Fetch() {
  Fetched result;
  RunWithTimeLimit("FetchVersionDocument", kFetchLimitMs,
                   [&] { FetchVersionDocument(result.length); });
  if (result.length <= kMaxVersionDocument) {
    result.document.assign(VersionDocumentBuffer(), result.length);
  }
  return result;
}

int CheckVersion(char* version) {
  // -1 is neither result a case expects, so a call that never assigns result shows up as a
  // mismatch.
  int result = -1;
  RunWithTimeLimit("GetNewerVersion", kFetchLimitMs, [&] { result = GetNewerVersion(version); });
  return result;
}

// Port 80 is this test's alone while it runs (the port80 lock); still, the
// request it reads must be shown to come from this very process.
void ExpectOneOwnRequest(TestHttpServer& server) {
  const auto senders = server.Senders();
  EXPECT_EQ(senders.size(), 1u) << "requests from elsewhere reached the test server";
  for (DWORD sender : senders)
    EXPECT_EQ(sender, GetCurrentProcessId()) << "a request came from another process";
}

std::string HeaderLine(const std::string& request, const std::string& name) {
  const std::string key = "\r\n" + name + ":";
  const size_t at = request.find(key);
  if (at == std::string::npos)
    return std::string();
  const size_t end = request.find("\r\n", at + 2);
  return request.substr(at + 2, end - at - 2);
}

TEST(FetchVersionDocument, SendsTheFixedRequest) {
  TestHttpServer server(TestHttpServer::Response("200 OK", "Norvane<version>3.1</version>"));
  ASSERT_TRUE(server.Start());
  Fetch();
  ExpectOneOwnRequest(server);
  const auto requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  const std::string& request = requests[0];
  SCOPED_TRACE(request);

  // The request line is everything before the first CRLF.
  EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET /product_versions.xml HTTP/1.1");
  EXPECT_EQ(HeaderLine(request, "Host"), "Host: 127.0.0.1");
  EXPECT_EQ(HeaderLine(request, "User-Agent"), "User-Agent: Software Verion Checker");
  EXPECT_EQ(HeaderLine(request, "Pragma"), "Pragma: no-cache");
  EXPECT_EQ(HeaderLine(request, "Cache-Control"), "Cache-Control: no-cache");
  // An empty result means the header was not sent at all.
  EXPECT_EQ(HeaderLine(request, "Accept"), "");
  EXPECT_EQ(HeaderLine(request, "Referer"), "");
  EXPECT_EQ(HeaderLine(request, "Content-Type"), "");
  // Nothing follows the head: a GET without a body.
  EXPECT_EQ(request.size(), request.find("\r\n\r\n") + 4);
}

TEST(FetchVersionDocument, StoresBodyWithTerminatingZero) {
  const std::string body =
      "<?xml version=\"1.0\"?>\n<products>Norvane<version>3.1</version></products>\n";
  TestHttpServer server(TestHttpServer::Response("200 OK", body));
  ASSERT_TRUE(server.Start());
  const Fetched fetched = Fetch();
  ExpectOneOwnRequest(server);
  EXPECT_EQ(fetched.length, body.size());
  EXPECT_EQ(fetched.document, body);
  // The buffer keeps a zero byte right after the last body byte.
  EXPECT_EQ(VersionDocumentBuffer()[fetched.length], '\0');
}

TEST(FetchVersionDocument, EmptyBodyGivesZeroLength) {
  TestHttpServer server(TestHttpServer::Response("200 OK", ""));
  ASSERT_TRUE(server.Start());
  Fetched fetched;
  // The 777 preset proves the fetch itself wrote the zero length rather than leaving the field
  // alone.
  fetched.length = 777;
  RunWithTimeLimit("FetchVersionDocument", kFetchLimitMs,
                   [&] { FetchVersionDocument(fetched.length); });
  ExpectOneOwnRequest(server);
  EXPECT_EQ(fetched.length, 0u);
}

TEST(FetchVersionDocument, RefusedConnectionLeavesLengthUntouched) {
  RefusingPort refusing;
  ASSERT_TRUE(refusing.Held());
  // With the connection refused the length keeps its preset 777, so a failed fetch writes nothing
  // to it.
  DWORD length = 777;
  RunWithTimeLimit("FetchVersionDocument", kFetchLimitMs, [&] { FetchVersionDocument(length); });
  EXPECT_EQ(length, 777u);
}

// Bodies around the 200,000-byte bound, with the version at their very end.
struct SizeCase {
  const char* name;
  size_t bodySize;
  bool wholeBody;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class FetchBoundTest : public ::testing::TestWithParam<SizeCase> {};

// Builds a body of exactly size bytes ending in the 29-byte key and version, so the version is
// found only when the whole body was read. A newline every 64 bytes, from index 0, breaks the
// filler into lines. size must be at least 29.
std::string BodyOfSize(size_t size) {
  const std::string tail = "Norvane<version>3.1</version>";
  std::string body(size - tail.size(), 'a');
  for (size_t i = 0; i < body.size(); i += 64)
    body[i] = '\n';
  return body + tail;
}

TEST_P(FetchBoundTest, ReadsUpToTheBound) {
  const SizeCase& c = GetParam();
  const std::string body = BodyOfSize(c.bodySize);
  TestHttpServer server(TestHttpServer::Response("200 OK", body));
  ASSERT_TRUE(server.Start());
  const Fetched fetched = Fetch();
  ExpectOneOwnRequest(server);
  // Whatever the size, the stored length never passes the bound, and a zero follows it in the
  // buffer.
  ASSERT_LE(fetched.length, kMaxVersionDocument);
  EXPECT_EQ(VersionDocumentBuffer()[fetched.length], '\0');
  if (c.wholeBody) {
    EXPECT_EQ(fetched.length, body.size());
    EXPECT_TRUE(fetched.document == body);
  } else {
    // Cut after the last whole chunk that fits; what was kept is the body's start.
    EXPECT_GT(fetched.length, 0u);
    EXPECT_LT(fetched.length, body.size());
    EXPECT_TRUE(fetched.document == body.substr(0, fetched.length));
  }
}

// A body of exactly 200,000 bytes comes through whole; from one byte over, only a leading part is
// kept.
const SizeCase kSizeCases[] = {
    {"Small", 4096, true},
    {"ExactlyTheBound", 200000, true},
    {"OneByteOver", 200001, false},
    {"FarOver", 1000000, false},
};

INSTANTIATE_TEST_SUITE_P(Sizes, FetchBoundTest, ::testing::ValuesIn(kSizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           return std::string(info.param.name);
                         });

// What GetNewerVersion makes of what the server answers.
struct CheckCase {
  const char* name;
  std::string response;
  int result;
  const char* version;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class GetNewerVersionTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(GetNewerVersionTest, ParsesWhateverCameBack) {
  const CheckCase& c = GetParam();
  // The server is given the case's whole response as built by TestHttpServer::Response.
  TestHttpServer server(c.response);
  ASSERT_TRUE(server.Start());
  char version[256];
  // Starting from "stale" shows that every case, found or not, overwrites the buffer.
  std::strcpy(version, "stale");
  EXPECT_EQ(CheckVersion(version), c.result);
  ExpectOneOwnRequest(server);
  EXPECT_STREQ(version, c.version);
}

// The status code is not what decides: a 404 page holding the key and a version still yields that
// version. A version beyond the 200,000-byte bound is lost with the cut tail.
const CheckCase kCheckCases[] = {
    {"Newer", TestHttpServer::Response("200 OK", "<p><n>Norvane</n><version>3.1</version></p>"), 1,
     "3.1"},
    {"Same", TestHttpServer::Response("200 OK", "<p><n>Norvane</n><version>3.0</version></p>"), 0,
     ""},
    {"Older", TestHttpServer::Response("200 OK", "Norvane<version>2.9</version>"), 1, "2.9"},
    {"NotFoundPageWithVersion",
     TestHttpServer::Response("404 Not Found", "<html>Norvane<version>3.2</version></html>"), 1,
     "3.2"},
    {"ServerErrorPage",
     TestHttpServer::Response("500 Internal Server Error", "<html>Internal error</html>"), 0, ""},
    {"EmptyBody", TestHttpServer::Response("200 OK", ""), 0, ""},
    {"VersionBeyondTheBound", TestHttpServer::Response("200 OK", BodyOfSize(200001)), 0, ""},
    {"VersionAtTheBound", TestHttpServer::Response("200 OK", BodyOfSize(200000)), 1, "3.1"},
};

INSTANTIATE_TEST_SUITE_P(Responses, GetNewerVersionTest, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                           return std::string(info.param.name);
                         });

// With nothing accepting on the port the check reports 0 and still clears the stale text.
TEST(GetNewerVersion, NoServerFindsNothing) {
  RefusingPort refusing;
  ASSERT_TRUE(refusing.Held());
  char version[256];
  std::strcpy(version, "stale");
  EXPECT_EQ(CheckVersion(version), 0);
  EXPECT_STREQ(version, "");
}

}  // namespace
