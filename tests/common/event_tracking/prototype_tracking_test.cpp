// The tracker and its sender against a real event collection service on loopback: the bodies
// and the Authorization header byte for byte, one request in flight at a time, failures logged
// and passed over, events kept while no address is set, and no secret in any log line.
#include "common/event_tracking/prototype_tracking.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/event_tracking/event_service_fixture.hpp"
#include "common/event_tracking/login_event.hpp"
#include "common/event_tracking/registration_event.hpp"
#include "support/loopback_server.hpp"

namespace tw::common {
namespace {

using engine::log::Level;
using testing::EventCollector;
using testing::kEventPassword;
using testing::kEventToken;
using testing::kEventUser;
using testing::ScopedVariable;

// 2024-05-01 12:03:07.750 UTC: the fraction is dropped when written.
std::chrono::system_clock::time_point FixedMoment() {
  using namespace std::chrono;
  return sys_days(year(2024) / May / 1) + hours(12) + minutes(3) + seconds(7) + milliseconds(750);
}

class PrototypeTrackingTest : public testing::PumpedTest, public ::testing::Test {
 protected:
  void SetUp() override {
    // The lowest level, so that a secret at any level would be captured.
    threshold_ = engine::log::Threshold();
    // The threshold is shared by the whole process, so the old value is saved first and TearDown
    // puts it back for later tests.
    engine::log::SetThreshold(Level::Info);
  }
  void TearDown() override {
    // Dropping the tracker at this point also puts anything logged during its destruction into the
    // capture before the lines are searched.
    tracking_.reset();  // before the server stops
    engine::log::SetThreshold(threshold_);
    // No line at any level holds the password or the header's token.
    for (const auto& line : capture.lines()) {
      EXPECT_EQ(line.text.find(kEventPassword), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find(kEventToken), std::string::npos) << line.text;
    }
  }

  // Builds a new tracker in place of the last one. An empty url gives a tracker that queues but
  // does not send, and a null playerId one whose session has no id.
  PrototypeTracking& Track(const std::string& url,
                           std::optional<std::string> playerId = "player-42") {
    // The journal sits directly above the default handler, so it notes a request just before it
    // goes out and an answer just before it travels back up to the sender.
    auto inner = std::make_unique<testing::JournalHandler>(
        journal_, std::make_unique<platform::DefaultHttpHandler>(&pump));
    tracking_ = std::make_unique<PrototypeTracking>(
        std::move(playerId), platform::EventSettings{url, kEventUser, kEventPassword}, &pump,
        platform::RequestLimits{}, std::move(inner));
    // The clock is replaced before the reference is handed out, so each event the tests send
    // carries the fixed moment and bodies can be compared byte for byte.
    tracking_->SetClock(FixedMoment);
    return *tracking_;
  }

  // True when no request is in flight, which is not the same as an empty queue: without an
  // address, events wait while this still holds.
  bool Idle() const { return !tracking_->GetDwhService().sendInProgress(); }

  // Shared between the fixture, the handler and the callbacks of requests under way, so an answer
  // can still be written down whichever of them goes first.
  std::shared_ptr<std::vector<std::string>> journal_ = std::make_shared<std::vector<std::string>>();
  std::unique_ptr<PrototypeTracking> tracking_;
  Level threshold_ = Level::Info;
};

TEST_F(PrototypeTrackingTest, LoginIsPostedAsItsEnvelopeWithBasicAuthentication) {
  EventCollector& collector = Collector();
  Track(collector.Url("/events/:event_name:")).Send(std::make_shared<LoginEvent>());
  // This wait relies on Send having started the request before it returns. If the start were put
  // off to a later poll, Idle() could hold before anything was posted.
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  auto posted = collector.posted();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].path, "/events/login");
  // The whole body is compared, so key order, spacing and the dropped 750 milliseconds are all
  // fixed by this text.
  EXPECT_EQ(
      posted[0].body,
      R"({"event_type":"login","game_session":{"player_id":"player-42","app_version":"1.4.2",)"
      R"("identifier":"com.tilewarden.test"},"event_timestamp":"2024-05-01T12:03:07Z",)"
      R"("event_data":{}})");
  EXPECT_EQ(posted[0].authorization, std::string("Basic ") + kEventToken);
  EXPECT_EQ(posted[0].contentType, "application/json; charset=utf-8");
  // Compressed answers are welcome, as the default handler promises.
  EXPECT_NE(posted[0].acceptEncoding.find("gzip"), std::string::npos) << posted[0].acceptEncoding;
  EXPECT_NE(posted[0].acceptEncoding.find("deflate"), std::string::npos)
      << posted[0].acceptEncoding;
  EXPECT_EQ(capture.Count(Level::Warning, "DWH SendEvent failed!"), 0);
}

TEST_F(PrototypeTrackingTest, RegistrationCarriesTheDeviceLocaleOrLeavesItOut) {
  struct Case {
    const char* locale;
    const char* eventData;
  };
  // "de_AT.UTF-8" splits into language "de" and country "AT", and the encoding is left off. "pt"
  // has no country part, so that key is missing, and "C" gives neither key.
  for (const Case& c : {Case{"de_AT.UTF-8", R"({"country":"AT","language":"de"})"},
                        Case{"pt", R"({"language":"pt"})"}, Case{"C", "{}"}}) {
    // Must be in place before the RegistrationEvent is made further down. The guard ends with each
    // round, so the next locale starts from the machine's own value.
    ScopedVariable all("LC_ALL", c.locale);
    // Collector() stops the previous round's server, so the tracker that may still hold a
    // connection to it has to go first.
    tracking_.reset();
    EventCollector& collector = Collector();
    Track(collector.Url("/events/:event_name:")).Send(std::make_shared<RegistrationEvent>());
    ASSERT_TRUE(PumpUntil([&] { return Idle(); })) << c.locale;
    auto posted = collector.posted();
    ASSERT_EQ(posted.size(), 1u) << c.locale;
    EXPECT_EQ(posted[0].path, "/events/registration");
    EXPECT_EQ(posted[0].body, std::string(R"({"event_type":"registration","game_session":)"
                                          R"({"player_id":"player-42","app_version":"1.4.2",)"
                                          R"("identifier":"com.tilewarden.test"},)"
                                          R"("event_timestamp":"2024-05-01T12:03:07Z",)"
                                          R"("event_data":)") +
                                  c.eventData + "}");
    EXPECT_EQ(posted[0].authorization, std::string("Basic ") + kEventToken);
  }
}

TEST_F(PrototypeTrackingTest, ThreeEventsArePostedInOrderEachAfterThePreviousAnswer) {
  EventCollector& collector = Collector(/*holdFirst=*/true);
  auto& tracking = Track(collector.Url("/events/:event_name:"));
  tracking.Send(std::make_shared<LoginEvent>());
  tracking.Send(std::make_shared<RegistrationEvent>());
  tracking.Send(std::make_shared<LoginEvent>());
  // The collector records a request before it waits at the gate, so a count of 1 means the first
  // answer is now being held.
  ASSERT_TRUE(PumpUntil([&] { return collector.count() == 1; }));
  // While the first answer is held, the others wait in the queue.
  PumpRounds(50);
  EXPECT_EQ(collector.count(), 1u);
  // The event in flight no longer counts as queued: three were sent, one is out, two wait.
  EXPECT_EQ(tracking.GetDwhService().queuedCount(), 2u);
  collector.OpenGate();
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  auto posted = collector.posted();
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0].path, "/events/login");
  EXPECT_EQ(posted[1].path, "/events/registration");
  EXPECT_EQ(posted[2].path, "/events/login");
  const std::string base = collector.Url("/events/");
  // Strict alternation is the proof that requests do not overlap. The order of arrival alone would
  // look the same if two were in flight, but the journal would then show two sends in a row.
  EXPECT_EQ(*journal_, (std::vector<std::string>{"send " + base + "login", "answer 200",
                                                 "send " + base + "registration", "answer 200",
                                                 "send " + base + "login", "answer 200"}));
}

TEST_F(PrototypeTrackingTest, AFailedAnswerIsLoggedAndTheNextEventIsStillSent) {
  EventCollector& collector = Collector();
  // Every event goes to the same address; ":event_name:" is optional.
  auto& tracking = Track(collector.Url("/events/500"));
  tracking.Send(std::make_shared<LoginEvent>());
  tracking.Send(std::make_shared<RegistrationEvent>());
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EXPECT_EQ(collector.count(), 2u);
  // An answer with a failing status is logged with the event's name only. The " ex=" part appears
  // when no HTTP answer came at all, as in the next test.
  EXPECT_EQ(capture.Texts(Level::Warning),
            (std::vector<std::string>{"DWH SendEvent failed! eventName=login",
                                      "DWH SendEvent failed! eventName=registration"}));
  EXPECT_EQ(*journal_,
            (std::vector<std::string>{"send " + collector.Url("/events/500"), "answer 500",
                                      "send " + collector.Url("/events/500"), "answer 500"}));
}

TEST_F(PrototypeTrackingTest, ATransportFailureIsLoggedWithItsErrorAndTheNextEventIsStillSent) {
  platform::testing::RefusingPort refusing;
  auto& tracking = Track(refusing.Url("/events/:event_name:"));
  tracking.Send(std::make_shared<LoginEvent>());
  tracking.Send(std::make_shared<LoginEvent>());
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  int failures = 0;
  for (const std::string& line : capture.Texts(Level::Warning)) {
    // What follows "ex=" is the transport's own error text, which can differ between systems, so
    // only its presence is checked and not its wording.
    if (!line.starts_with("DWH SendEvent failed! eventName=login ex=")) continue;
    ++failures;
    EXPECT_GT(line.size(), std::string("DWH SendEvent failed! eventName=login ex=").size()) << line;
  }
  EXPECT_EQ(failures, 2);
  // Two sends and two answers: a transport failure also comes back through the chain as a
  // response, which is what lets the queue move on.
  EXPECT_EQ(journal_->size(), 4u);
}

TEST_F(PrototypeTrackingTest, WithoutAnAddressEventsStayQueuedAndTheOldestGoOverTheBound) {
  auto inner = std::make_unique<testing::JournalHandler>(
      journal_, std::make_unique<platform::DefaultHttpHandler>(&pump));
  // Built directly and not through Track, because the queue limit is an argument of the service.
  DwhService service("", std::move(inner), &pump, {}, /*queueLimit=*/3);
  // Five events against a limit of 3 push two out, yet the log holds a single warning: it is given
  // when the queue first overflows, not for each dropped event.
  for (int i = 0; i < 5; ++i) service.SendEvent("event" + std::to_string(i), std::string("{}"));
  PumpRounds(20);
  EXPECT_EQ(service.queuedCount(), 3u);
  EXPECT_FALSE(service.sendInProgress());
  EXPECT_TRUE(journal_->empty());
  EXPECT_EQ(capture.Texts(Level::Warning),
            std::vector<std::string>{
                "DWH send queue is full (3 events): the oldest waiting events are dropped"});
}

TEST_F(PrototypeTrackingTest, TheDefaultBoundKeepsAThousandEventsAndWarnsOnce) {
  auto& tracking = Track("");
  // The number has to stay above kDefaultQueueLimit, or the queue would not overflow and the
  // expected warning would be missing.
  for (int i = 0; i < 1500; ++i) tracking.Send(std::make_shared<LoginEvent>());
  EXPECT_EQ(tracking.GetDwhService().queuedCount(), DwhService::kDefaultQueueLimit);
  EXPECT_EQ(capture.Count(Level::Warning, "DWH send queue is full"), 1);
  EXPECT_TRUE(journal_->empty());
}

TEST_F(PrototypeTrackingTest, SetPlayerIdChangesLaterEventsAndANullIdIsLeftOut) {
  EventCollector& collector = Collector();
  auto& tracking = Track(collector.Url("/events/:event_name:"), std::nullopt);
  tracking.Send(std::make_shared<LoginEvent>());
  // The first request must be finished before the id changes. An event still in the queue would
  // pick up the new id, as the next test shows.
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  tracking.SetPlayerId("player-7");
  tracking.Send(std::make_shared<LoginEvent>());
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  auto posted = collector.posted();
  ASSERT_EQ(posted.size(), 2u);
  // The session opens directly with app_version, so a missing id leaves out the key itself and
  // does not write null.
  EXPECT_NE(posted[0].body.find(R"("game_session":{"app_version":"1.4.2",)"), std::string::npos)
      << posted[0].body;
  EXPECT_NE(posted[1].body.find(R"("game_session":{"player_id":"player-7","app_version")"),
            std::string::npos)
      << posted[1].body;
}

TEST_F(PrototypeTrackingTest, AQueuedEventCarriesThePlayerIdCurrentWhenItsRequestIsBuilt) {
  EventCollector& collector = Collector(/*holdFirst=*/true);
  auto& tracking = Track(collector.Url("/events/:event_name:"), "before");
  tracking.Send(std::make_shared<LoginEvent>());
  tracking.Send(std::make_shared<LoginEvent>());
  ASSERT_TRUE(PumpUntil([&] { return collector.count() == 1; }));
  // By now the first body has reached the server with "before" in it. The second event is still
  // queued and its body is not yet built, so it reads the shared session after this change and
  // carries "after".
  tracking.SetPlayerId("after");
  collector.OpenGate();
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  auto posted = collector.posted();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_NE(posted[0].body.find(R"("player_id":"before")"), std::string::npos);
  EXPECT_NE(posted[1].body.find(R"("player_id":"after")"), std::string::npos);
}

// A handler that answers before Send returns, as a test seam may: the loop goes on by itself
// without starting again inside itself.
class AnswersAtOnce final : public platform::HttpMessageHandler {
 public:
  // Refers to a vector of the test, which must be declared before the service that comes to own
  // this handler.
  explicit AnswersAtOnce(std::vector<std::string>& urls) : urls_(urls) {}
  void Send(platform::HttpRequest request, Callback callback) override {
    urls_.push_back(request.url);
    platform::HttpResponse response;
    // The size already includes the current request, so the first gets 204, the second 503, and so
    // on. 204 shows that a success other than 200 is accepted without a warning.
    response.status = urls_.size() % 2 == 0 ? 503 : 204;
    callback(std::move(response));
  }

 private:
  std::vector<std::string>& urls_;
};

TEST_F(PrototypeTrackingTest, AnAnswerGivenAtOnceLetsTheLoopGoOnInOrder) {
  std::vector<std::string> urls;
  DwhService service("https://events.test/:event_name:", std::make_unique<AnswersAtOnce>(urls),
                     &pump);
  // Nothing is polled in this test: each answer arrives inside SendEvent, so the service is idle
  // again before the next name is sent and the checks can follow at once.
  for (const char* name : {"a", "b", "c", "d"}) service.SendEvent(name, std::string("\"x\""));
  EXPECT_FALSE(service.sendInProgress());
  EXPECT_EQ(service.queuedCount(), 0u);
  EXPECT_EQ(urls, (std::vector<std::string>{"https://events.test/a", "https://events.test/b",
                                            "https://events.test/c", "https://events.test/d"}));
  // Of a, b, c and d the second and fourth get 503, so just those two are named.
  EXPECT_EQ(capture.Texts(Level::Warning),
            (std::vector<std::string>{"DWH SendEvent failed! eventName=b",
                                      "DWH SendEvent failed! eventName=d"}));
}

}  // namespace
}  // namespace tw::common
