// The REST hosted services against a real sign-in and database server on loopback.
#include "platform/database/rest_services.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>

#include "engine/log.hpp"
#include "platform/database/node_snapshot.hpp"
#include "support/loopback_server.hpp"

namespace tw::platform {
namespace {

using Json = nlohmann::ordered_json;
using testing::Gate;
using testing::LoopbackServer;
using testing::RefusingPort;
using testing::RunUntil;

// Runs the REST services over real HTTP against a local server whose routes imitate sign-in and
// database answers, good and bad. Sign-in hands out this token, and the guarded database routes
// demand it back as the "auth" query parameter, so a successful read of those proves that the
// services carried it over. Requests progress as the pump is polled, and completions then pass
// through the main thread queue. Many tests compare whole error texts, because the token and keys
// in addresses must be masked in each of them.
constexpr const char* kToken = "tok-SECRET-123";

// Returns void so that a handler can answer and leave in one statement.
void Answer(httplib::Response& response, int status, const std::string& body) {
  response.status = status;
  response.set_content(body, "application/json");
}

// Registers one working sign-in route that checks the request, and a row of routes with canned
// answers, so a test picks its sign-in outcome by choosing the address.
void SignInRoutes(httplib::Server& server) {
  server.Post("/signup", [](const httplib::Request& request, httplib::Response& response) {
    // The parse is told not to throw: a malformed body becomes a discarded value, which does not
    // equal the expected object and so leads to the 400 answer.
    bool wellFormed =
        request.get_header_value("Content-Type") == "application/json" &&
        Json::parse(request.body, nullptr, false) == Json{{"returnSecureToken", true}};
    if (!wellFormed) return Answer(response, 400, R"({"error":{"message":"BAD_REQUEST"}})");
    // The refresh token is included so that a later test can check that it stays out of the log.
    Answer(response, 200,
           Json{{"kind", "signup"},
                {"idToken", kToken},
                {"localId", "user-7"},
                {"displayName", "Ann"},
                {"refreshToken", "refresh-SECRET"}}
               .dump());
  });
  // Pairs a path with its status and body. The last entry is accepted by the services: a missing
  // display name is allowed, while one that is not text is refused.
  std::vector<std::pair<std::string, std::pair<int, std::string>>> broken = {
      {"/signup-no-token", {200, R"({"localId":"u"})"}},
      {"/signup-empty-token", {200, R"({"idToken":"","localId":"u"})"}},
      {"/signup-no-local-id", {200, R"({"idToken":"t"})"}},
      {"/signup-list", {200, "[1,2]"}},
      {"/signup-garbage", {200, "<html>oops</html>"}},
      {"/signup-refused", {400, R"({"error":{"message":"ADMIN_ONLY_OPERATION"}})"}},
      {"/signup-bad-name", {200, R"({"idToken":"t","localId":"u","displayName":5})"}},
      {"/signup-nameless", {200, R"({"idToken":"t","localId":"u"})"}},
  };
  for (const auto& [path, answer] : broken) {
    // The answer is captured by value because the table is a local that is gone by the time a
    // request arrives.
    server.Post(path, [answer](const httplib::Request&, httplib::Response& response) {
      Answer(response, answer.first, answer.second);
    });
  }
}

// Registers the database nodes. The gate lets one route hold its answer back, and is captured by
// reference, so it must outlive the handlers.
void DatabaseRoutes(httplib::Server& server, Gate& gate) {
  // Sends the 401 answer itself when the token is wrong, so a caller has nothing left to do on
  // false. Handlers copy this lambda, as it is local to the function.
  auto authorised = [](const httplib::Request& request, httplib::Response& response) {
    if (request.get_param_value("auth") == kToken) return true;
    Answer(response, 401, R"({"error":"Permission denied"})");
    return false;
  };
  server.Get("/db/Config.json", [=](const httplib::Request& request, httplib::Response& response) {
    if (authorised(request, response)) {
      Answer(response, 200, R"({"Zeta":1,"App_Version":"1.2.0","Alpha":{"b":1,"a":2}})");
    }
  });
  // The route matches the decoded path, so it would also accept a wrongly escaped request. The raw
  // target is therefore checked as well, and the value tells which it was: 7 for the expected
  // escaping with the query right after ".json", 0 otherwise.
  server.Get("/db/tw1 doc/Gameplans/0.json",
             [=](const httplib::Request& request, httplib::Response& response) {
               // The segment travels escaped; the server sees it decoded.
               bool escaped = request.target.starts_with("/db/tw1%20doc/Gameplans/0.json?");
               if (authorised(request, response)) Answer(response, 200, escaped ? "7" : "0");
             });
  server.Get("/db/Missing.json", [=](const httplib::Request& request, httplib::Response& response) {
    if (authorised(request, response)) Answer(response, 200, "null");
  });
  server.Get("/db/Broken.json", [](const httplib::Request&, httplib::Response& response) {
    // A server that echoes the token back must not get it into any text.
    Answer(response, 500, std::string(R"({"error":"internal trouble for )") + kToken + "\"}");
  });
  server.Get("/db/Garbage.json", [](const httplib::Request&, httplib::Response& response) {
    Answer(response, 200, "<html>oops</html>");
  });
  server.Get("/db/Cut.json", [](const httplib::Request&, httplib::Response& response) {
    // Announces 64 bytes, sends 13 and then aborts by returning false, so the client sees the
    // connection close in the middle of the body.
    response.set_content_provider(64, "application/json",
                                  [](size_t, size_t, httplib::DataSink& sink) {
                                    sink.write("{\"Gameplans\":", 13);
                                    return false;
                                  });
  });
  // Blocks the server's handler until the gate opens, which keeps the request unfinished for the
  // time limit and cancellation tests.
  server.Get("/db/Held.json", [&gate](const httplib::Request&, httplib::Response& response) {
    gate.Wait();
    Answer(response, 200, "{}");
  });
}

// Owns the server, the queue and the pump that drives the services. Members are destroyed in
// reverse order, so the pump goes before the queue it was built on, and the server goes last.
class RestServicesTest : public ::testing::Test {
 protected:
  // An empty argument selects the working address on the fixture's server. A test that needs a
  // truly empty address has to construct the services itself.
  std::unique_ptr<RestHostedServices> Services(std::string databaseUrl = "",
                                               std::string authUrl = "") {
    if (databaseUrl.empty()) databaseUrl = server_.Url("/db");
    if (authUrl.empty()) authUrl = server_.Url("/signup");
    return std::make_unique<RestHostedServices>(RestEndpoints{databaseUrl, authUrl}, queue_,
                                                &pump_);
  }

  // Polls until the callback has run, since a network answer can take many polls. Polling the pump
  // is enough to deliver the result, because this pump also runs the queue that the completions go
  // through.
  SignInResult SignIn(HostedServices& services) {
    std::optional<SignInResult> result;
    services.SignInAnonymously([&](const SignInResult& r) { result = r; });
    EXPECT_TRUE(RunUntil([&] { pump_.Poll(); }, [&] { return result.has_value(); }));
    return result.value_or(SignInResult::Failed("never delivered"));
  }

  // Same polling as SignIn. It does not sign in first, so the caller decides whether the read
  // carries a token.
  ReadResult Read(HostedServices& services, const std::string& path) {
    std::optional<ReadResult> result;
    services.DefaultDatabase()->GetReference(path).GetValueOnce(
        [&](const ReadResult& r) { result = r; });
    EXPECT_TRUE(RunUntil([&] { pump_.Poll(); }, [&] { return result.has_value(); }));
    return result.value_or(ReadResult::Failed("never delivered"));
  }

  LoopbackServer server_{[](httplib::Server& server, Gate& gate) {
    SignInRoutes(server);
    DatabaseRoutes(server, gate);
  }};
  MainThreadQueue queue_;
  ServicePump pump_{queue_};
};

TEST_F(RestServicesTest, SignsInThenReadsANodeWithChildrenInServerOrder) {
  auto services = Services();
  SignInResult signedIn = SignIn(*services);
  ASSERT_EQ(signedIn.outcome, SignInResult::Outcome::SignedIn) << signedIn.error;
  EXPECT_EQ(signedIn.user.displayName, "Ann");
  EXPECT_EQ(signedIn.user.userId, "user-7");
  ASSERT_TRUE(services->currentUser().has_value());
  EXPECT_EQ(services->currentUser()->userId, "user-7");

  // The route answers 401 without the token, so this succeeds because of the sign-in above.
  // Comparing the dumped text also checks key order at both levels, where "b" comes before "a".
  ReadResult result = Read(*services, "Config");
  ASSERT_FALSE(result.failed) << result.error;
  EXPECT_TRUE(result.snapshot.exists);
  EXPECT_EQ(result.snapshot.value.dump(),
            R"({"Zeta":1,"App_Version":"1.2.0","Alpha":{"b":1,"a":2}})");
}

TEST_F(RestServicesTest, PathSegmentsAreEscapedAndAQueryInTheBaseAddressIsKept) {
  // The base ends in a slash and has its own query. The node path must be inserted before the "?"
  // without doubling the slash, and the token must join the existing query.
  auto services = Services(server_.Url("/db/?ns=main"));
  SignIn(*services);
  ReadResult result = Read(*services, "tw1 doc/Gameplans/0");
  ASSERT_FALSE(result.failed) << result.error;
  EXPECT_EQ(result.snapshot.value, 7);
}

TEST_F(RestServicesTest, NullAnswerMeansTheNodeDoesNotExist) {
  auto services = Services();
  SignIn(*services);
  ReadResult result = Read(*services, "Missing");
  // A JSON null is a successful answer: the node is absent, and that must not be confused with a
  // failed request.
  ASSERT_FALSE(result.failed) << result.error;
  EXPECT_FALSE(result.snapshot.exists);
  EXPECT_TRUE(result.snapshot.value.is_null());
}

TEST_F(RestServicesTest, ReadFailuresAreClearTextsWithTheTokenRedacted) {
  RefusingPort nobody;
  auto services = Services();
  SignIn(*services);
  struct Case {
    std::string path;
    std::string error;  // exact, or the start of the text when it ends with "…"
  };
  std::string db = server_.Url("/db");
  // In the first case the server's own message contains the token, so masking has to cover the
  // answer's text as well as the address. In the last, 64 announced bytes minus the 13 sent leave
  // the 51 in the message.
  std::vector<Case> cases = {
      {"Broken", "HTTP 500 from " + db + "/Broken.json?auth=***: internal trouble for ***"},
      {"Garbage", "Answer from " + db +
                      "/Garbage.json?auth=*** is not JSON: parse error at line 1"
                      ", column 1…"},
      {"Cut", "Request to " + db +
                  "/Cut.json?auth=*** failed: transfer closed with 51 bytes "
                  "remaining to read"},
  };
  for (const auto& c : cases) {
    ReadResult result = Read(*services, c.path);
    EXPECT_TRUE(result.failed) << c.path;
    if (c.error.ends_with("…")) {
      // The ellipsis takes three bytes in UTF-8, so its length comes from the string's size
      // instead of a count of one character.
      std::string start = c.error.substr(0, c.error.size() - std::string("…").size());
      EXPECT_TRUE(result.error.starts_with(start)) << result.error;
    } else {
      EXPECT_EQ(result.error, c.error);
    }
  }
}

// A redirect is an answer: the read fails naming where it pointed, and the token goes nowhere
// else, even to a target on the same server.
TEST_F(RestServicesTest, ARedirectIsReportedAndNotFollowed) {
  // Atomic because the handler increments it on a server thread while the test reads it here.
  std::atomic<int> followed{0};
  LoopbackServer moving([&followed](httplib::Server& server, Gate&) {
    server.Get("/db/Config.json", [](const httplib::Request& request, httplib::Response& response) {
      // The target repeats the token, so the error must mask it in the redirect address too, not
      // just in the requested one.
      response.set_redirect("/elsewhere/Config.json?auth=" + request.get_param_value("auth"), 307);
    });
    server.Get("/elsewhere/Config.json",
               [&followed](const httplib::Request&, httplib::Response&) { ++followed; });
  });
  // Only the database moves to the second server; sign-in still uses the fixture's.
  auto services = Services(moving.Url("/db"));
  SignIn(*services);
  ReadResult result = Read(*services, "Config");
  EXPECT_TRUE(result.failed);
  // The message names both addresses: the one asked and, as the server wrote it, the relative one
  // it pointed to.
  EXPECT_EQ(result.error, "HTTP 307 from " + moving.Url("/db/Config.json?auth=***") +
                              ": redirected to /elsewhere/Config.json?auth=***, which is not "
                              "followed; the address must name the service itself");
  EXPECT_EQ(followed, 0);
}

// The services' own time limit ends a read that the server holds back.
TEST_F(RestServicesTest, TheTimeLimitEndsAReadThatIsHeldBack) {
  RequestLimits limits;
  // The limit is given to the services as a whole, so the sign-in below has to finish within 200
  // ms too. The held route answers only once the gate opens, which leaves the limit to end the
  // read.
  limits.total = std::chrono::milliseconds(200);
  RestHostedServices services({server_.Url("/db"), server_.Url("/signup")}, queue_, &pump_, limits);
  SignIn(services);
  ReadResult result = Read(services, "Held");
  EXPECT_TRUE(result.failed);
  EXPECT_TRUE(result.error.starts_with("Request to " + server_.Url("/db/Held.json?auth=***") +
                                       " failed: Operation timed out after "))
      << result.error;
}

// An answer larger than the limit fails instead of being kept.
TEST_F(RestServicesTest, AnAnswerPastTheSizeLimitFailsTheRead) {
  RequestLimits limits;
  // The limit applies to sign-in answers as well, so the failure already shows there and no
  // database read is made.
  limits.maxBodyBytes = 16;
  RestHostedServices services({server_.Url("/db"), server_.Url("/signup")}, queue_, &pump_, limits);
  // The sign-in answer is larger than 16 bytes too.
  SignInResult signedIn = SignIn(services);
  EXPECT_EQ(signedIn.error,
            "Request to " + server_.Url("/signup") + " failed: the answer is larger than 16 bytes");
}

TEST_F(RestServicesTest, UnauthorisedReadBeforeSignInIsAnHttpError) {
  auto services = Services();
  ReadResult result = Read(*services, "Config");
  EXPECT_TRUE(result.failed);
  // Without a sign-in there is no token, and the address in the error shows no "auth" parameter at
  // all, not an empty or masked one. The reason after the colon is the "error" text of the
  // answer's body.
  EXPECT_EQ(result.error,
            "HTTP 401 from " + server_.Url("/db/Config.json") + ": Permission denied");
}

TEST_F(RestServicesTest, RefusedConnectionFailsTheRead) {
  RefusingPort nobody;
  auto signInOnly = Services();
  SignIn(*signInOnly);
  // Sign-in goes to the working server and only the database address refuses connections, so the
  // failure belongs to the read.
  auto services = Services(nobody.Url("/db"));
  SignIn(*services);
  ReadResult result = Read(*services, "Config");
  EXPECT_TRUE(result.failed);
  // Only the start is compared, and the cause is searched for separately, since the wording
  // between them comes from the HTTP client.
  EXPECT_TRUE(result.error.starts_with("Request to " + nobody.Url("/db/Config.json?auth=***") +
                                       " failed: "))
      << result.error;
  EXPECT_NE(result.error.find("Connection refused"), std::string::npos) << result.error;
}

TEST_F(RestServicesTest, SignInFailuresAreClearTexts) {
  RefusingPort nobody;
  std::string base = server_.Url("");
  // An empty token is treated like a missing one and gives the same message. An HTTP error adds
  // the server's reason when the body has one; the unknown route has none, so its text ends after
  // the address. A "key" parameter in the address is masked like the token.
  std::vector<std::pair<std::string, std::string>> cases = {
      {base + "/signup-no-token",
       "Sign-in answer from " + base + "/signup-no-token has no \"idToken\" text"},
      {base + "/signup-empty-token",
       "Sign-in answer from " + base + "/signup-empty-token has no \"idToken\" text"},
      {base + "/signup-no-local-id",
       "Sign-in answer from " + base + "/signup-no-local-id has no \"localId\" text"},
      {base + "/signup-list",
       "Sign-in answer from " + base + "/signup-list is array, not an object"},
      {base + "/signup-refused", "HTTP 400 from " + base + "/signup-refused: ADMIN_ONLY_OPERATION"},
      {base + "/signup-bad-name?key=API-KEY-1",
       "Sign-in answer from " + base +
           "/signup-bad-name?key=*** has a \"displayName\" that is not "
           "text"},
      {base + "/nowhere", "HTTP 404 from " + base + "/nowhere"},
  };
  for (const auto& [authUrl, error] : cases) {
    auto services = Services("", authUrl);
    SignInResult result = SignIn(*services);
    EXPECT_EQ(result.outcome, SignInResult::Outcome::Failed) << authUrl;
    EXPECT_EQ(result.error, error);
    // A failed sign-in must leave no user behind, even when the answer held some of the fields.
    EXPECT_FALSE(services->currentUser().has_value());
  }
  // Kept out of the table because the parser's own wording follows, so only the start can be
  // compared.
  auto garbage = Services("", base + "/signup-garbage");
  EXPECT_TRUE(SignIn(*garbage).error.starts_with("Answer from " + base +
                                                 "/signup-garbage is not JSON: parse error"));
  auto refused = Services("", nobody.Url("/signup"));
  EXPECT_TRUE(
      SignIn(*refused).error.starts_with("Request to " + nobody.Url("/signup") + " failed: "));
}

TEST_F(RestServicesTest, AnonymousUserWithoutADisplayNameSignsInWithAnEmptyName) {
  // The answer has no "displayName". That gives an empty name, unlike a name of the wrong type,
  // which fails the sign-in.
  auto services = Services("", server_.Url("/signup-nameless"));
  SignInResult result = SignIn(*services);
  ASSERT_EQ(result.outcome, SignInResult::Outcome::SignedIn) << result.error;
  EXPECT_EQ(result.user.displayName, "");
  EXPECT_EQ(result.user.userId, "u");
}

TEST_F(RestServicesTest, TheTokenNeverAppearsInALogLine) {
  // Capturing starts before the services exist, so lines logged while they are built and signed in
  // are examined too.
  engine::log::Capture capture;
  RefusingPort nobody;
  auto services = Services();
  SignIn(*services);
  // One path for each kind of outcome: a value, an absent node, an HTTP error that echoes the
  // token, an answer that is not JSON and a transfer cut short. The refused connection below adds
  // a request with no answer.
  for (std::string path : {"Config", "Missing", "Broken", "Garbage", "Cut"}) Read(*services, path);
  auto elsewhere = Services(nobody.Url("/db"));
  SignIn(*elsewhere);
  Read(*elsewhere, "Config");
  // These two counts keep the loop below from passing on an empty log: masked addresses must have
  // been logged both at info and at warning level.
  ASSERT_GT(capture.Count(engine::log::Level::Info, "auth=***"), 0);
  ASSERT_GT(capture.Count(engine::log::Level::Warning, "auth=***"), 0);
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("refresh-SECRET"), std::string::npos) << line.text;
  }
}

TEST_F(RestServicesTest, CompletionsGoThroughTheGivenQueue) {
  // The HTTP client is polled by a pump whose own queue is a different one.
  MainThreadQueue otherQueue;
  // Polling this pump moves the HTTP work forward but runs the other queue, not the one given to
  // the services.
  ServicePump httpOnly(otherQueue);
  RestHostedServices services({server_.Url("/db"), server_.Url("/signup")}, queue_, &httpOnly);
  bool signedIn = false;
  services.SignInAnonymously([&](const SignInResult&) { signedIn = true; });
  // Waits until the completion has been queued, not until it has run. The callback must stay unrun
  // here, which shows that the HTTP side does not call it directly.
  ASSERT_TRUE(RunUntil([&] { httpOnly.Poll(); }, [&] { return queue_.Pending() > 0; }));
  EXPECT_FALSE(signedIn);
  queue_.Pump();
  EXPECT_TRUE(signedIn);
}

TEST_F(RestServicesTest, DestroyedServicesCancelRequestsAndDeliverNothing) {
  bool heard = false;
  {
    auto services = Services();
    SignIn(*services);
    services->DefaultDatabase()->GetReference("Held").GetValueOnce(
        [&](const ReadResult&) { heard = true; });
    // Polls once so that the request can get under way before the services are destroyed at the
    // end of this block. The held route keeps it from completing.
    pump_.Poll();
  }
  // The services must remove themselves from the pump when destroyed, or the next poll would call
  // into a dead object.
  EXPECT_EQ(pump_.PollerCount(), 0u);
  pump_.Poll();
  EXPECT_FALSE(heard);
}

struct AddressCase {
  std::string databaseUrl;
  std::string authUrl;
  bool available;
};

TEST_F(RestServicesTest, DependencyCheckNeedsTwoWellFormedHttpAddresses) {
  // The first two rows pass although no test server listens at those addresses: the check judges
  // their form and sends no request. The others fail on a scheme other than HTTP, an empty text, a
  // missing scheme and a space inside the address.
  std::vector<AddressCase> cases = {
      {"https://db.example", "https://auth.example/signup?key=K", true},
      {"http://127.0.0.1:9/db", "http://127.0.0.1:9/a", true},
      {"ftp://db.example", "https://auth.example", false},
      {"https://db.example", "", false},
      {"db.example", "https://auth.example", false},
      {"https://db.example", "https:// auth.example", false},
  };
  for (const auto& c : cases) {
    RestHostedServices services({c.databaseUrl, c.authUrl}, queue_, &pump_);
    std::optional<DependencyStatus> status;
    services.CheckAndFixDependencies([&](const DependencyStatus& s) { status = s; });
    // Even this purely local check reports through the queue, so callers see the same order of
    // events as for network calls.
    EXPECT_FALSE(status.has_value());
    queue_.Pump();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->available(), c.available) << c.databaseUrl << " " << c.authUrl;
    if (!c.available) {
      EXPECT_EQ(status->state, DependencyState::Misconfigured);
      EXPECT_TRUE(status->Describe().starts_with("misconfigured: the ")) << status->Describe();
    }
  }
}

TEST_F(RestServicesTest, MisconfiguredStatusHidesTheKeyOfTheAuthAddress) {
  // Each object has one bad address, in a different position, so the two details show that the
  // message names the address at fault. The first one's authentication address is well formed and
  // is not the subject of its message.
  RestHostedServices services({"nonsense", "https://auth.example/x?key=API-KEY-1"}, queue_, &pump_);
  RestHostedServices second({"https://db.example", "ftp://auth.example/x?key=API-KEY-1"}, queue_,
                            &pump_);
  std::vector<std::string> details;
  for (auto* s : {&services, &second}) {
    s->CheckAndFixDependencies([&](const DependencyStatus& st) { details.push_back(st.detail); });
  }
  // One pump delivers both completions in call order, which is why the first detail belongs to the
  // first object.
  queue_.Pump();
  ASSERT_EQ(details.size(), 2u);
  EXPECT_TRUE(details[0].starts_with("the database address \"nonsense\" is not usable: "));
  EXPECT_TRUE(details[1].starts_with(
      "the authentication address \"ftp://auth.example/x?key=***\" is not usable: "))
      << details[1];
}

}  // namespace
}  // namespace tw::platform
