// Start-up over REST when the sign-in service or the database misbehaves: every fault ends
// start-up through the host's failure report with a message naming the address and what went
// wrong, within the time limits the settings set.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <tw/build_info.hpp>

#include "app/assembled_app.hpp"
#include "support/hosted_database_server.hpp"
#include "support/json_text.hpp"
#include "support/loopback_server.hpp"
#include "support/shipped_content.hpp"

namespace tw::app {
namespace {

using platform::testing::SocketServer;
namespace misbehaviour = platform::testing::misbehaviour;

// Short limits, so that the faults that only a time limit ends take a second or so.
constexpr std::chrono::milliseconds kTestLimit{700};

// Names the service that misbehaves in a case. The test points the other one at a working server,
// so the failure can only come from this side.
enum class Side { SignIn, Database };

// Where a fault is served from: one of a socket server, an HTTP server, a port that never
// accepts or a refusing port.
struct FaultyService {
  // Each factory below fills exactly one of these four and leaves the rest null. The struct owns
  // the server, so the port lives as long as the FaultyService does.
  std::unique_ptr<SocketServer> sockets;
  std::unique_ptr<platform::testing::LoopbackServer> http;
  std::unique_ptr<platform::testing::StalledPort> stalled;
  std::unique_ptr<platform::testing::RefusingPort> refusing;

  // Tries the pointers in turn and falls through to `refusing` without a check, so a FaultyService
  // with nothing set would dereference null here.
  std::string Url(const std::string& path) const {
    if (sockets) return sockets->Url(path);
    if (http) return http->Url(path);
    if (stalled) return stalled->Url(path);
    return refusing->Url(path);
  }
};

using Serve = std::function<void(httplib::Server&)>;

FaultyService OverSockets(SocketServer::Conversation conversation) {
  FaultyService service;
  service.sockets = std::make_unique<SocketServer>(std::move(conversation));
  return service;
}

// Every GET and POST is answered by `answer`.
FaultyService OverHttp(std::function<void(const httplib::Request&, httplib::Response&)> answer) {
  FaultyService service;
  // The closure holds its own copy of `answer`, and each route gets another, so no handler refers
  // to the parameter once this function has returned.
  service.http = std::make_unique<platform::testing::LoopbackServer>(
      [answer](httplib::Server& server, platform::testing::Gate&) {
        // The pattern matches whatever path the client builds on top of the base URL, so the fault
        // is met whichever endpoint is asked for first.
        server.Get(".*", answer);
        server.Post(".*", answer);
      });
  return service;
}

FaultyService Stalled() {
  FaultyService service;
  service.stalled = std::make_unique<platform::testing::StalledPort>();
  return service;
}

FaultyService Refusing() {
  FaultyService service;
  service.refusing = std::make_unique<platform::testing::RefusingPort>();
  return service;
}

void ServeJson(httplib::Response& response, int status, const std::string& body) {
  response.status = status;
  response.set_content(body, "application/json");
}

// A body of 100 MB, streamed, so that only the client's limit stops it.
void ServeHundredMegabytes(const httplib::Request&, httplib::Response& response) {
  // 100 × 2^20 = 104857600 bytes, well above the 67108864 (64 × 2^20) that the expected failure
  // quotes.
  constexpr size_t kTotal = size_t{100} << 20;
  // Static because the provider runs after this handler has returned, and a captureless lambda can
  // still use it. One 64 KiB block is sent again and again, so the 100 MB never sit in memory.
  static const std::string chunk(size_t{64} << 10, ' ');
  response.set_content_provider(kTotal, "application/json",
                                [](size_t offset, size_t length, httplib::DataSink& sink) {
                                  (void)offset;
                                  // `length` is what remains to be sent, so the last write can't
                                  // overrun the declared total; full blocks make 1600 writes. A
                                  // false from `write`, once the client has hung up, ends the
                                  // stream.
                                  return sink.write(chunk.data(), std::min(length, chunk.size()));
                                });
}

struct NetworkFault {
  std::string name;
  Side side;
  // A factory rather than a server, so that a port is opened only while its own test runs and not
  // when the table is built.
  std::function<FaultyService()> serve;
  // Matched anywhere in the failure text, so it leaves out parts that vary, such as the elapsed
  // time that follows "timed out after ".
  std::string what;  // a fragment of the failure
  // Transport and HTTP faults name the address; data of the wrong shape names the node instead.
  bool namesTheAddress = true;
};

// Must stay above the instantiation at the end: both are set up during static initialisation, in
// order of appearance, and ValuesIn copies the rows.
const NetworkFault kFaults[] = {
    {"SignInRefused", Side::SignIn, Refusing, "Connection refused"},
    {"DatabaseRefused", Side::Database, Refusing, "Connection refused"},
    {"SignInNeverAccepted", Side::SignIn, Stalled, "timed out"},
    {"DatabaseNeverAccepted", Side::Database, Stalled, "timed out"},
    {"SignInResetMidAnswer", Side::SignIn, [] { return OverSockets(misbehaviour::ResetMidAnswer); },
     "failed: Recv failure: Connection reset by peer"},
    {"DatabaseResetMidAnswer", Side::Database,
     [] { return OverSockets(misbehaviour::ResetMidAnswer); },
     "failed: Recv failure: Connection reset by peer"},
    {"SignInNeverAnswers", Side::SignIn, [] { return OverSockets(misbehaviour::NeverAnswers); },
     "timed out after "},
    {"DatabaseStopsMidAnswer", Side::Database,
     [] { return OverSockets(misbehaviour::StopsMidAnswer); }, "timed out after "},
    {"SignInTrickles", Side::SignIn, [] { return OverSockets(misbehaviour::Trickles); },
     "timed out after "},
    {"DatabaseTrickles", Side::Database, [] { return OverSockets(misbehaviour::Trickles); },
     "timed out after "},
    {"SignInRedirectLoop", Side::SignIn,
     [] { return OverHttp([](const auto& q, auto& r) { r.set_redirect(q.path); }); },
     "which is not followed"},
    {"DatabaseRedirectLoop", Side::Database,
     [] { return OverHttp([](const auto& q, auto& r) { r.set_redirect(q.path); }); },
     "which is not followed"},
    {"SignInForbidden", Side::SignIn,
     [] {
       // The body is valid JSON without an "idToken", so this row also shows that the status is
       // judged before the content.
       return OverHttp([](const auto&, auto& r) {
         ServeJson(r, 403, R"({"error":{"message":"ADMIN_ONLY_OPERATION"}})");
       });
     },
     "HTTP 403 from "},
    {"DatabaseUnavailable", Side::Database,
     [] { return OverHttp([](const auto&, auto& r) { ServeJson(r, 503, "{}"); }); },
     "HTTP 503 from "},
    {"SignInHundredMegabytes", Side::SignIn, [] { return OverHttp(ServeHundredMegabytes); },
     "the answer is larger than 67108864 bytes"},
    {"DatabaseHundredMegabytes", Side::Database, [] { return OverHttp(ServeHundredMegabytes); },
     "the answer is larger than 67108864 bytes"},
    {"SignInNotJson", Side::SignIn,
     [] {
       // No status is set, so the library sends 200 and the failure has to come from parsing the
       // body.
       return OverHttp(
           [](const auto&, auto& r) { r.set_content("<html>down</html>", "text/html"); });
     },
     "is not JSON"},
    {"DatabaseNotJson", Side::Database,
     [] {
       return OverHttp(
           [](const auto&, auto& r) { r.set_content("<html>down</html>", "text/html"); });
     },
     "is not JSON"},
    {"SignInWrongShape", Side::SignIn,
     [] {
       // "idToken" is present but a number: finding the key is not enough, its type has to be
       // checked too.
       return OverHttp(
           [](const auto&, auto& r) { ServeJson(r, 200, R"({"idToken":42,"localId":"p"})"); });
     },
     "has no \"idToken\" text"},
    {"SignInNotAnObject", Side::SignIn,
     [] { return OverHttp([](const auto&, auto& r) { ServeJson(r, 200, R"(["t-1"])"); }); },
     "is array, not an object"},
    {"DatabaseWrongShape", Side::Database,
     [] { return OverHttp([](const auto&, auto& r) { ServeJson(r, 200, R"([1,2,3])"); }); },
     "came from the hosted database over the network, node \"" +
         std::string(platform::kDefaultDefinitionsDocumentId) + "\"",
     false},
};

class NetworkFaultStartUp : public testing::AssembledApp,
                            public ::testing::WithParamInterface<NetworkFault> {};

TEST_P(NetworkFaultStartUp, FailsThroughTheHostNamingTheAddressWithinTheLimits) {
  const NetworkFault& fault = GetParam();
  // Serves the healthy side. A database fault needs it most, since sign-in has to succeed before
  // the database is asked.
  platform::testing::HostedDatabaseServer good(
      test_support::ReadJsonFile(test_support::ShippedDatabase()));
  FaultyService faulty = fault.serve();
  const std::string faultyUrl = faulty.Url(fault.side == Side::SignIn ? "/auth" : "/db");

  auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
  settings.database = platform::DatabaseKind::Rest;
  settings.authUrl = fault.side == Side::SignIn ? faultyUrl : good.AuthUrl();
  settings.databaseUrl = fault.side == Side::Database ? faultyUrl : good.DatabaseUrl();
  // Both limits are lowered, since a stalled port may be ended by either one while a trickling
  // answer is ended only by the total.
  settings.limits.connect = kTestLimit;
  settings.limits.total = kTestLimit;

  const auto began = std::chrono::steady_clock::now();
  Start(settings);
  const auto took = std::chrono::steady_clock::now() - began;

  // Fatal, because the checks below dereference `failure`.
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(host->IsInitialized());
  if (fault.namesTheAddress) {
    EXPECT_NE(failure->find(faultyUrl), std::string::npos) << *failure;
  }
  EXPECT_NE(failure->find(fault.what), std::string::npos) << *failure;
  // Only sign-in faults carry this prefix, and it must open the message: SignInForbidden has the
  // prefix first, with "HTTP 403 from " and the address after it.
  if (fault.side == Side::SignIn) {
    EXPECT_TRUE(failure->starts_with("Anonymous sign-in encountered an error: ")) << *failure;
  }
  EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "Initialization failed: " + *failure));
  // No fault holds start-up much past the limit of the one request it stalls.
  EXPECT_LT(took, std::chrono::seconds(10));
  world.reset();  // before the servers stop: no client keeps a connection open
}

// The row's name becomes the test's suffix, as in StartUp/NetworkFaultStartUp.[...]/SignInRefused,
// so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(StartUp, NetworkFaultStartUp, ::testing::ValuesIn(kFaults),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace tw::app
