// What one event request is made of: the JSON writer's rules (nulls left out, texts unchanged,
// times in UTC), the request's method, address and media type, and the basic auth header.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/event_tracking/basic_auth_handler.hpp"
#include "common/event_tracking/dwh_service.hpp"
#include "common/event_tracking/event_envelope.hpp"
#include "common/event_tracking/event_request_data.hpp"
#include "common/event_tracking/event_service_fixture.hpp"
#include "common/event_tracking/login_event.hpp"
#include "common/event_tracking/registration_event.hpp"

namespace tw::common {
namespace {

// Puts TZ back as it was, so that later tests see the machine's zone.
class ScopedTimeZone {
 public:
  // TZ is set by the time the body runs, because members are built first. tzset() has to come
  // after that, since it reads TZ and fixes the zone that mktime() uses.
  explicit ScopedTimeZone(const char* zone) : variable_("TZ", zone) { tzset(); }
  ~ScopedTimeZone() = default;

 private:
  // A member type does this work because a destructor body of ScopedTimeZone would run before
  // variable_ has put TZ back, and a tzset() there would read the test's zone again. Members are
  // destroyed in reverse order of declaration, so restore_ must stay above variable_.
  struct Restore {
    ~Restore() { tzset(); }
  };
  Restore restore_;  // destroyed after the variable is back
  testing::ScopedVariable variable_;
};

// The moment that reads as this local time in the current zone.
std::chrono::system_clock::time_point LocalMoment(int year, int month, int day, int hour,
                                                  int minute, int second) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value leaves it to mktime() to work out from the zone's rules whether daylight
  // saving applies. The zone is read at the call, so a ScopedTimeZone must already be in place.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(DwhJsonSettings, ALocalTimeTwoHoursAheadIsWrittenInUtcWithTheZSuffix) {
  // In a POSIX zone text the number is what is added to local time to reach UTC, so "EET-2" is two
  // hours ahead: 14:03:07 local is 12:03:07 UTC.
  ScopedTimeZone zone("EET-2");
  // One millisecond short of the next second: the expected text still ends in 07, so the fraction
  // is cut off and not rounded.
  auto moment = LocalMoment(2024, 3, 9, 14, 3, 7) + std::chrono::milliseconds(999);
  EXPECT_EQ(DwhService::JsonSettings().FormatTimestamp(moment), "2024-03-09T12:03:07Z");
}

TEST(DwhJsonSettings, TimesAcrossMidnightAndYearEndConvertWhole) {
  ScopedTimeZone zone("EET-2");
  // Two hours back from 01:30 on 1 January 2025 changes the day, the month and the year at once.
  EXPECT_EQ(DwhService::JsonSettings().FormatTimestamp(LocalMoment(2025, 1, 1, 1, 30, 0)),
            "2024-12-31T23:30:00Z");
  // This guard nests inside the first one: it saves "EET-2" and puts that back before the outer
  // guard restores the original zone. "XST+5" is five hours behind UTC, so 22:00:59 on 28 February
  // becomes 03:00:59 on the 29th, as 2024 is a leap year.
  ScopedTimeZone west("XST+5");
  EXPECT_EQ(DwhService::JsonSettings().FormatTimestamp(LocalMoment(2024, 2, 28, 22, 0, 59)),
            "2024-02-29T03:00:59Z");
}

TEST(DwhJsonSettings, NullMembersAreLeftOutAtEveryDepthButArraysKeepTheirPlaces) {
  auto json = nlohmann::ordered_json::parse(
      R"({"a":null,"b":{"c":null,"d":1},"e":[null,{"f":null}],"g":"x"})");
  // A null in an array stays, because removing it would shift the elements after it. The object in
  // the same array still loses its null member and becomes {}.
  EXPECT_EQ(DwhJsonSettings::WithoutNulls(json).dump(), R"({"b":{"d":1},"e":[null,{}],"g":"x"})");
}

TEST(DwhJsonSettings, DataThatIsAlreadyTextIsSentUnchanged) {
  // The uneven spaces and the null member would not survive parsing and writing again, so equality
  // shows that text is passed through without being read as JSON.
  const std::string text = "{\"already\": \"json\" , \"spaced\":null}";
  EXPECT_EQ(DwhService::JsonSettings().Serialize(text), text);
  EXPECT_EQ(DwhService::JsonSettings().Serialize(std::string("not json at all")),
            "not json at all");
}

TEST(DwhJsonSettings, AnEventAloneIsTheObjectOfItsFields) {
  EventData login = std::shared_ptr<const DwhPayload>(std::make_shared<LoginEvent>());
  EXPECT_EQ(DwhService::JsonSettings().Serialize(login), "{}");
}

TEST(EventEnvelope, WritesItsKeysInOrderAndLeavesANullPlayerIdOut) {
  auto session = std::make_shared<SessionData>(SessionData{std::nullopt, "2.0", "com.x"});
  using namespace std::chrono;
  // sys_days counts in UTC, so unlike LocalMoment this moment does not depend on the zone of the
  // machine.
  auto moment = sys_days(year(2023) / December / 31) + hours(23) + minutes(59) + seconds(59);
  EventData envelope = std::shared_ptr<const DwhPayload>(
      std::make_shared<EventEnvelope>("login", session, moment, std::make_shared<LoginEvent>()));
  // Comparing the whole text pins the order of the keys too. With no player id the session starts
  // at app_version.
  EXPECT_EQ(DwhService::JsonSettings().Serialize(envelope),
            R"({"event_type":"login","game_session":{"app_version":"2.0","identifier":"com.x"},)"
            R"("event_timestamp":"2023-12-31T23:59:59Z","event_data":{}})");
  // The session is shared: a later id shows in a later write.
  session->player_id = "p";
  // The opening brace in the searched text makes sure the id comes first in the session object,
  // not merely somewhere in the body.
  EXPECT_NE(DwhService::JsonSettings().Serialize(envelope).find(R"({"player_id":"p",)"),
            std::string::npos);
}

TEST(EventRequestData, PostsJsonToTheAddressWithEveryPlaceholderReplaced) {
  EventRequestData data("level_up", std::string(R"({"x":1})"));
  EXPECT_EQ(data.EventName(), "level_up");
  struct Case {
    const char* base;
    const char* url;
  };
  // The bases hold no placeholder, one, and three, the last also in the query. All the requests
  // come from the same data object, so CreateRequest must not use up its contents.
  for (const Case& c :
       {Case{"https://dwh.example/hackaton_prod.event", "https://dwh.example/hackaton_prod.event"},
        Case{"https://dwh.example/:event_name:", "https://dwh.example/level_up"},
        Case{"https://dwh.example/:event_name:/:event_name:?e=:event_name:",
             "https://dwh.example/level_up/level_up?e=level_up"}}) {
    platform::HttpRequest request = data.CreateRequest(c.base, DwhService::JsonSettings());
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, c.url);
    EXPECT_EQ(request.body, R"({"x":1})");
    // Exactly one header is expected here: Authorization is not part of the request data but is
    // added later by BasicAuthHandler.
    ASSERT_EQ(request.headers.size(), 1u);
    EXPECT_EQ(request.headers[0].name, "Content-Type");
    EXPECT_EQ(request.headers[0].value, "application/json; charset=utf-8");
  }
  // A name that holds the placeholder itself is not replaced again.
  EventRequestData odd(":event_name:x", std::string("{}"));
  EXPECT_EQ(odd.CreateRequest("h://:event_name:", DwhService::JsonSettings()).url,
            "h://:event_name:x");
}

TEST(BasicAuthHandler, Base64MatchesTheStandardVectors) {
  using namespace std::string_view_literals;
  // Lengths from 0 to 6 cover each remainder by three: "f" leaves one byte and gets two padding
  // signs, "fo" leaves two and gets one, "foo" none. The last input has bytes above 127, which
  // must not be sign-extended, and a zero byte, which the sv literal counts in its length.
  for (auto [plain, encoded] : {std::pair{""sv, ""sv},
                                {"f"sv, "Zg=="sv},
                                {"fo"sv, "Zm8="sv},
                                {"foo"sv, "Zm9v"sv},
                                {"foob"sv, "Zm9vYg=="sv},
                                {"fooba"sv, "Zm9vYmE="sv},
                                {"foobar"sv, "Zm9vYmFy"sv},
                                {"\xff\xfe\x00"sv, "//4A"sv}}) {
    EXPECT_EQ(EncodeBase64(plain), encoded);
  }
}

// Records the request that reaches the end of the chain.
class Recorder final : public platform::HttpMessageHandler {
 public:
  // The handler moves into the chain under test, so it writes to a variable of the test, which
  // must outlive it.
  explicit Recorder(std::optional<platform::HttpRequest>& seen) : seen_(seen) {}
  // The callback runs before Send returns, so the test can check the answer without polling a
  // pump.
  void Send(platform::HttpRequest request, Callback callback) override {
    seen_ = request;
    platform::HttpResponse ok;
    ok.status = 200;
    callback(std::move(ok));
  }

 private:
  std::optional<platform::HttpRequest>& seen_;
};

TEST(BasicAuthHandler, SetsItsHeaderOnEveryRequestInPlaceOfAnyOther) {
  std::optional<platform::HttpRequest> seen;
  BasicAuthHandler handler("Aladdin", "open sesame", std::make_unique<Recorder>(seen));
  auto request = platform::HttpRequest::Post("http://x/", "{}", "application/json");
  // Header names are compared without regard to case in HTTP, so the lower-case spelling has to be
  // replaced as well. Matching only "Authorization" would leave two headers, and the count below
  // would be 2.
  request.headers.push_back({"authorization", "Bearer stale"});
  std::optional<platform::HttpResponse> answer;
  handler.Send(request, [&](platform::HttpResponse response) { answer = std::move(response); });
  ASSERT_TRUE(seen && answer);
  EXPECT_EQ(answer->status, 200);
  int found = 0;
  for (const auto& header : seen->headers) {
    if (header.name != "Authorization" && header.name != "authorization") continue;
    ++found;
    EXPECT_EQ(header.value, "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  }
  EXPECT_EQ(found, 1);
}

TEST(BasicAuthHandler, WithoutAnInnerHandlerAnswersWithAnError) {
  BasicAuthHandler handler("u", "p");
  std::optional<platform::HttpResponse> answer;
  // The callback must still be called when there is nowhere to send to, and before Send returns,
  // as nothing is polled here. Otherwise a caller would wait for an answer that does not come.
  handler.Send(platform::HttpRequest::Get("http://x/"),
               [&](platform::HttpResponse response) { answer = std::move(response); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->TransportFailed());
}

TEST(DwhService, GivesADelegatingHandlerWithoutInnerTheDefaultHandler) {
  // Declaration order matters: the services below are destroyed before the pump they were given,
  // and the pump before its queue.
  platform::MainThreadQueue queue;
  platform::ServicePump pump(queue);
  auto handler = std::make_unique<BasicAuthHandler>("u", "p");
  // Taken before the move, because the service owns the handler afterwards. The pointer is good
  // for as long as the service lives.
  BasicAuthHandler* auth = handler.get();
  DwhService service("", std::move(handler), &pump);
  EXPECT_NE(dynamic_cast<platform::DefaultHttpHandler*>(auth->InnerHandler()), nullptr);
  // And with no handler at all the default handler serves directly: its client polls.
  size_t pollers = pump.PollerCount();
  // The count was taken after the first service was built, so the difference of one belongs to
  // this service alone.
  DwhService bare("", nullptr, &pump);
  EXPECT_EQ(pump.PollerCount(), pollers + 1);
}

}  // namespace
}  // namespace tw::common

namespace tw::common {
namespace {

// The locale fields are optional texts of the field reflection: they bind, and absent ones
// read as null, which the writer leaves out.
TEST(RegistrationEvent, ItsOptionalTextFieldsBindAndAbsentOnesReadAsNull) {
  // Set before the event is created, because a new event already carries the locale's values. "C"
  // names neither a language nor a country, so both fields start empty whatever the machine's own
  // locale is.
  testing::ScopedVariable all("LC_ALL", "C");
  RegistrationEvent event;
  EXPECT_EQ(event.country, std::nullopt);
  EXPECT_EQ(event.language, std::nullopt);
  EXPECT_TRUE(event.GetSnapshot().At("country").IsNull());
  Snapshot snapshot;
  snapshot.Set("country", "FR");
  snapshot.Set("language", 42);  // a number converts to its text, as every text field binds
  event.BindFromSnapshot(snapshot);
  EXPECT_EQ(event.country, "FR");
  EXPECT_EQ(event.language, "42");
  EXPECT_EQ(DwhService::JsonSettings().Serialize(
                std::shared_ptr<const DwhPayload>(std::make_shared<RegistrationEvent>(event))),
            R"({"country":"FR","language":"42"})");
}

}  // namespace
}  // namespace tw::common
