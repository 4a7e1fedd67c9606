// The polled HTTP client against a real server on loopback.
#include "platform/http/http_client.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/log.hpp"
#include "support/loopback_server.hpp"

namespace tw::platform {
namespace {

using testing::LoopbackServer;
using testing::RefusingPort;
using testing::RunUntil;

// Each route produces one kind of answer the tests need. The handlers run on the server's threads,
// and the one for /held keeps a reference to the gate, so the gate must outlive any request still
// being served.
void Routes(httplib::Server& server, testing::Gate& gate) {
  server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
    // The method and token go back as headers, so a test can check what reached the server and not
    // just what it asked the client to send.
    response.set_header("X-Method", request.method);
    response.set_header("X-Token", request.get_header_value("X-Token"));
    response.set_content(request.body, "text/plain");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content("no such thing", "text/plain");
  });
  server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
    // The answer promises 100 bytes but only 5 are written before the provider returns false,
    // which makes the server drop the connection: 100 - 5 = 95 are missing.
    response.set_content_provider(100, "application/json",
                                  [](size_t, size_t, httplib::DataSink& sink) {
                                    sink.write("{\"a\":", 5);
                                    return false;  // hang up with 95 bytes still owed
                                  });
  });
  // 4096 bytes in 64 chunks, with no length announced.
  server.Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
    // The count lives behind a shared pointer because the provider is called once per chunk and
    // its lambda, not being mutable, could not change a counter captured by value.
    auto sent = std::make_shared<int>(0);
    response.set_chunked_content_provider("text/plain", [sent](size_t, httplib::DataSink& sink) {
      // Calls 0 to 63 each write 64 bytes, and the call that finds 64 ends the body. The comma
      // expression returns true after done(), so the ending counts as a success.
      if ((*sent)++ == 64) return sink.done(), true;
      return sink.write(std::string(64, 'x').data(), 64);
    });
  });
  server.Get("/held", [&gate](const httplib::Request&, httplib::Response& response) {
    // The handler blocks here until the gate opens, so for a client the answer is simply late.
    gate.Wait();
    response.set_content("late", "text/plain");
  });
}

// The client is declared after the server and is therefore destroyed first, while the server still
// exists. It is given no service pump, so requests advance only when a test polls it.
class HttpClientTest : public ::testing::Test {
 protected:
  // Runs the client until `response` is set.
  bool Await(const std::optional<HttpResponse>& response) {
    // The result is false if the answer did not come, so tests assert it before they dereference
    // the optional.
    return RunUntil([&] { client_.Poll(); }, [&] { return response.has_value(); });
  }

  LoopbackServer server_{Routes};
  HttpClient client_{nullptr};
};

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAndDeliversTheWholeAnswer) {
  std::optional<HttpResponse> answer;
  // Large enough that libcurl would otherwise wait for "100 Continue".
  auto request = HttpRequest::Post(server_.Url("/echo"), std::string(5000, 'x'), "text/plain");
  request.headers.push_back({"X-Token", "abc"});
  // The request is passed without a move because its body is compared with the echoed one below.
  client_.Send(request, [&](HttpResponse response) { answer = std::move(response); });
  ASSERT_TRUE(Await(answer));
  EXPECT_TRUE(answer->Succeeded());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, request.body);
  // The server sent "X-Method"; finding it under two other spellings shows that the lookup ignores
  // case. A header that is absent yields a null pointer.
  ASSERT_NE(answer->FindHeader("x-method"), nullptr);
  EXPECT_EQ(*answer->FindHeader("X-METHOD"), "POST");
  EXPECT_EQ(*answer->FindHeader("X-Token"), "abc");
  EXPECT_EQ(answer->FindHeader("X-Absent"), nullptr);
  EXPECT_EQ(client_.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePoll) {
  bool called = false;
  // Only POST is routed at /echo, so this GET ends with an error status. That does not matter
  // here, as the test looks only at when the callback runs.
  client_.Send(HttpRequest::Get(server_.Url("/echo")), [&](HttpResponse) { called = true; });
  EXPECT_FALSE(called);
  // However long the answer takes to arrive, only Poll delivers it.
  client_.WaitForActivity(std::chrono::milliseconds(50));
  EXPECT_FALSE(called);
  EXPECT_TRUE(RunUntil([&] { client_.Poll(); }, [&] { return called; }));
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotATransportFailure) {
  std::optional<HttpResponse> answer;
  client_.Send(HttpRequest::Get(server_.Url("/missing")),
               [&](HttpResponse r) { answer = std::move(r); });
  ASSERT_TRUE(Await(answer));
  EXPECT_EQ(answer->status, 404);
  // A 404 is a complete HTTP exchange: the status and body are delivered, and only Succeeded()
  // turns false.
  EXPECT_FALSE(answer->TransportFailed());
  EXPECT_FALSE(answer->Succeeded());
  EXPECT_EQ(answer->body, "no such thing");
}

TEST_F(HttpClientTest, RefusedConnectionIsATransportErrorLoggedWithoutTheToken) {
  engine::log::Capture capture;
  RefusingPort nobody;
  std::optional<HttpResponse> answer;
  client_.Send(HttpRequest::Get(nobody.Url("/node.json?auth=SECRET-TOKEN")),
               [&](HttpResponse r) { answer = std::move(r); });
  ASSERT_TRUE(Await(answer));
  EXPECT_TRUE(answer->TransportFailed());
  // No HTTP answer was ever received, so the status stays 0 and the reason is in the error text.
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error.find("refused"), std::string::npos) << answer->error;
  // The log keeps the path and the parameter's name but replaces its value with ***. The loop
  // below then searches the captured lines of every level, not just this warning.
  EXPECT_EQ(capture.Count(engine::log::Level::Warning, "/node.json?auth=*** failed: "), 1);
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.text.find("SECRET-TOKEN"), std::string::npos) << line.text;
  }
}

TEST_F(HttpClientTest, ServerClosingMidAnswerIsATransportErrorWithThePartKept) {
  std::optional<HttpResponse> answer;
  client_.Send(HttpRequest::Get(server_.Url("/cut")),
               [&](HttpResponse r) { answer = std::move(r); });
  ASSERT_TRUE(Await(answer));
  EXPECT_TRUE(answer->TransportFailed());
  EXPECT_FALSE(answer->Succeeded());
  // The 5 bytes that arrived are kept beside the error, so a caller must check for failure before
  // it parses the body.
  EXPECT_EQ(answer->body, "{\"a\":");
  EXPECT_NE(answer->error.find("95 bytes remaining"), std::string::npos) << answer->error;
}

// An answer that announces its length is refused before its body is fetched; one that does
// not is cut off where it passes the limit.
TEST_F(HttpClientTest, AnswerLargerThanTheRequestAllowsFails) {
  struct Case {
    HttpRequest request;
    // For /echo this is 0, since the announced 4096 bytes exceed the limit before any body is
    // read. For /chunked up to 1000 bytes may remain: 15 chunks make 960, and the 16th would reach
    // 1024.
    size_t keptAtMost;
  };
  const Case cases[] = {
      {HttpRequest::Post(server_.Url("/echo"), std::string(4096, 'x'), "text/plain"), 0},
      {HttpRequest::Get(server_.Url("/chunked")), 1000},
  };
  // Each case is copied because the array is const and the limit is set on the request below.
  for (Case c : cases) {
    SCOPED_TRACE(c.request.url);
    std::optional<HttpResponse> answer;
    c.request.maxBodyBytes = 1000;
    client_.Send(c.request, [&](HttpResponse r) { answer = std::move(r); });
    ASSERT_TRUE(Await(answer));
    EXPECT_EQ(answer->error, "the answer is larger than 1000 bytes");
    EXPECT_LE(answer->body.size(), c.keptAtMost);
  }
}

TEST_F(HttpClientTest, RequestThatAsksForATimeoutFailsWhenTheAnswerIsLate) {
  std::optional<HttpResponse> answer;
  auto request = HttpRequest::Get(server_.Url("/held"));
  // The gate keeps the handler from answering, so the 20 ms run out however fast the machine is.
  request.timeout = std::chrono::milliseconds(20);
  client_.Send(request, [&](HttpResponse r) { answer = std::move(r); });
  ASSERT_TRUE(Await(answer));
  EXPECT_TRUE(answer->TransportFailed());
  EXPECT_NE(answer->error.find("timed out"), std::string::npos) << answer->error;
}

// The connect limit ends a handshake that is never answered, long before the total limit.
TEST_F(HttpClientTest, AConnectionThatIsNeverAcceptedEndsAtTheConnectLimit) {
  testing::StalledPort stalled;
  std::optional<HttpResponse> answer;
  auto request = HttpRequest::Get(stalled.Url("/"));
  // The two limits are far apart, 200 ms against 30 s, so that it is clear which of them ended the
  // request.
  request.connectTimeout = std::chrono::milliseconds(200);
  request.timeout = std::chrono::seconds(30);
  client_.Send(request, [&](HttpResponse response) { answer = std::move(response); });
  ASSERT_TRUE(Await(answer));
  EXPECT_TRUE(answer->TransportFailed());
  EXPECT_TRUE(answer->error.starts_with("Connection timed out after ")) << answer->error;
}

TEST_F(HttpClientTest, CancelledAndDestroyedRequestsNeverCallBack) {
  int calls = 0;
  auto cancelled =
      client_.Send(HttpRequest::Get(server_.Url("/held")), [&](HttpResponse) { ++calls; });
  {
    HttpClient doomed(nullptr);
    doomed.Send(HttpRequest::Get(server_.Url("/held")), [&](HttpResponse) { ++calls; });
    // One poll lets the request get under way, so the client is destroyed with work in progress
    // and not merely with a queued request.
    doomed.Poll();
  }
  EXPECT_TRUE(client_.Cancel(cancelled));
  // The first Cancel removed the request, so a second one with the same handle finds nothing and
  // returns false.
  EXPECT_FALSE(client_.Cancel(cancelled));
  bool control = false;
  // This request is the control: once it has been answered, the client has been polled for a full
  // exchange and the cancelled callback had its chance to run.
  client_.Send(HttpRequest::Get(server_.Url("/missing")), [&](HttpResponse) { control = true; });
  ASSERT_TRUE(RunUntil([&] { client_.Poll(); }, [&] { return control; }));
  EXPECT_EQ(calls, 0);
}

// Starts from a well-formed GET and applies one change, so each case is wrong in just one respect.
// A plain function pointer is enough because the lambdas passed in capture nothing.
HttpRequest With(void (*change)(HttpRequest&)) {
  auto request = HttpRequest::Get("http://127.0.0.1/");
  change(request);
  return request;
}

TEST(HttpClientRequests, UnsendableRequestsFailAtTheNextPollNeverInsideSend) {
  // An empty expected error: refused by libcurl, whose wording is its own.
  std::vector<std::pair<HttpRequest, std::string>> cases = {
      {With([](HttpRequest& r) { r.method = "GET X"; }), "\"GET X\" is not an HTTP method"},
      {With([](HttpRequest& r) { r.url.clear(); }), "the request has no address"},
      {With([](HttpRequest& r) { r.url += "\r\nHost: evil"; }),
       "the address contains a line break"},
      {With([](HttpRequest& r) {
         r.headers = {{"X-A", "1\r\nX-B: 2"}};
       }),
       "header X-A contains a line break"},
      {With([](HttpRequest& r) {
         r.headers = {{"Bad Name", "1"}};
       }),
       "\"Bad Name\" is not a header name"},
      {With([](HttpRequest& r) { r.timeout = std::chrono::milliseconds(-1); }),
       "the timeout is negative"},
      {With([](HttpRequest& r) { r.connectTimeout = std::chrono::milliseconds(-1); }),
       "the connect timeout is negative"},
      {With([](HttpRequest& r) { r.url = "ftp://127.0.0.1/"; }), ""},  // only http(s) allowed
  };
  HttpClient client(nullptr);
  // An empty optional means not answered yet, which differs from an answer whose error text is
  // empty.
  std::vector<std::optional<std::string>> errors(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    // The index is captured by value because the loop variable has changed by the time the
    // callback runs.
    client.Send(cases[i].first, [&errors, i](HttpResponse r) { errors[i] = r.error; });
  }
  auto answered = [&] {
    return std::all_of(errors.begin(), errors.end(), [](const auto& e) { return e.has_value(); });
  };
  // Every slot must still be empty after all the sends: even a request that is plainly invalid is
  // reported from Poll, so callers never get a callback inside Send.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), std::nullopt), std::ssize(cases));
  ASSERT_TRUE(RunUntil([&] { client.Poll(); }, answered));
  for (size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].second.empty()) {
      EXPECT_FALSE(errors[i]->empty());
    } else {
      EXPECT_EQ(*errors[i], cases[i].second);
    }
  }
}

// A key and a certificate for 127.0.0.1 that no authority signed, made afresh for each test.
struct SelfSignedIdentity {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), &EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), &X509_free};

  SelfSignedIdentity() {
    X509* c = certificate.get();
    // X.509 versions are encoded from zero, so 2 means version 3.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    // The certificate is valid from one minute ago until one hour ahead, so its dates give no
    // reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(c), -60);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600);
    X509_set_pubkey(c, key.get());
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(c, name);
    // Signing comes last because the signature covers all the fields set above; a later change
    // would invalidate it.
    X509_sign(c, key.get(), EVP_sha256());
  }
};

// Certificates are checked: a server whose certificate nobody vouches for is refused before
// any request reaches it.
TEST(HttpClientTls, AServerWithAnUnverifiableCertificateIsRefused) {
  SelfSignedIdentity identity;
  httplib::SSLServer server(identity.certificate.get(), identity.key.get());
  // Atomic because the handler would increment it on a server thread while the test reads it on
  // its own.
  std::atomic<int> requests{0};
  server.Get("/", [&requests](const httplib::Request&, httplib::Response& response) {
    ++requests;
    response.set_content("{}", "application/json");
  });
  ASSERT_TRUE(server.is_valid());
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  HttpClient client(nullptr);
  std::optional<HttpResponse> answer;
  auto request = HttpRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/");
  request.timeout = std::chrono::seconds(10);
  client.Send(request, [&](HttpResponse response) { answer = std::move(response); });
  // The outcome is stored and asserted only after the server has stopped and its thread is joined.
  // A failing ASSERT returns at once, and destroying a thread that is still joinable would
  // terminate the program.
  bool answered = RunUntil([&] { client.Poll(); }, [&] { return answer.has_value(); });
  server.stop();
  serving.join();
  ASSERT_TRUE(answered);
  EXPECT_TRUE(answer->TransportFailed());
  EXPECT_NE(answer->error.find("certificate"), std::string::npos) << answer->error;
  EXPECT_EQ(requests, 0);
}

// Both requests are invalid and so are due in the same Poll. The first callback destroys the
// client, and the second must then be dropped, which is why the count is 1 and not 2.
TEST(HttpClientLifetime, CallbackThatDestroysTheClientEndsThePollSafely) {
  auto client = std::make_unique<HttpClient>(nullptr);
  int calls = 0;
  for (int i = 0; i < 2; ++i) {
    client->Send(With([](HttpRequest& r) { r.method.clear(); }), [&](HttpResponse) {
      ++calls;
      client.reset();
    });
  }
  client->Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client, nullptr);
}

TEST(HttpClientLifetime, RegisteredClientIsPolledByTheServicePump) {
  MainThreadQueue queue;
  ServicePump pump(queue);
  bool called = false;
  {
    HttpClient client(&pump);
    EXPECT_EQ(pump.PollerCount(), 1u);
    // An empty address fails without any network traffic, so a single pump poll is enough to
    // deliver the callback.
    client.Send(HttpRequest::Get(""), [&](HttpResponse) { called = true; });
    pump.Poll();
    EXPECT_TRUE(called);
  }
  // The client's destructor removed its poller, so the pump is left with nothing that refers to
  // the destroyed client.
  EXPECT_EQ(pump.PollerCount(), 0u);
}

}  // namespace
}  // namespace tw::platform
