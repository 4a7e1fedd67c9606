// Event classes found by the module scan: those with a name are sent under it, those without
// are warned about when registered and again, and dropped, when sent.
#include "common/event_tracking/dwh_event_tracking.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/data/field_binding.hpp"
#include "common/event_tracking/event_service_fixture.hpp"
#include "common/event_tracking/login_event.hpp"
#include "common/event_tracking/registration_event.hpp"

namespace tw::common::event_tests {

// The test's own module, so that the framework's scans never meet these classes.
TW_TYPE_MODULE("tw.common.event_tests");

class UnnamedEvent final : public DwhEventBase {
  TW_DATA_FIELDS(UnnamedEvent, DwhEventBase)
};

class ScoreEvent final : public DwhEventBase {
 public:
  int32_t score = 0;
  std::string mode;
  TW_DATA_FIELDS(ScoreEvent, DwhEventBase, score, mode)
  TW_DWH_EVENT(ScoreEvent, "score")
};

TW_DATA_FIELDS_BINDING(UnnamedEvent)
TW_DATA_FIELDS_BINDING(ScoreEvent)

namespace {

using engine::log::Level;

// Records what the tracker hands to its service, answering every request at once.
class Answered final : public platform::HttpMessageHandler {
 public:
  explicit Answered(std::vector<platform::HttpRequest>& sent) : sent_(sent) {}
  void Send(platform::HttpRequest request, Callback callback) override {
    sent_.push_back(std::move(request));
    platform::HttpResponse ok;
    ok.status = 200;
    callback(std::move(ok));
  }

 private:
  std::vector<platform::HttpRequest>& sent_;
};

class DwhEventTrackingTest : public testing::PumpedTest, public ::testing::Test {
 protected:
  std::unique_ptr<DwhEventTracking> MakeTracking() {
    return std::make_unique<DwhEventTracking>(std::make_unique<DwhService>(
        "https://dwh.test/:event_name:", std::make_unique<Answered>(sent), &pump));
  }
  std::vector<platform::HttpRequest> sent;
};

TEST_F(DwhEventTrackingTest, TheFrameworksModuleGivesTheLoginAndRegistrationEvents) {
  auto tracking = MakeTracking();
  EXPECT_TRUE(tracking->IsRegistered(typeid(LoginEvent)));
  EXPECT_TRUE(tracking->IsRegistered(typeid(RegistrationEvent)));
  EXPECT_FALSE(tracking->IsRegistered(typeid(ScoreEvent)));
  // Every event class of the framework has its name: registering says nothing.
  EXPECT_EQ(capture.Count(Level::Warning, "has no Event attribute"), 0);
}

TEST_F(DwhEventTrackingTest, AClassWithoutANameIsWarnedAboutAtRegistration) {
  auto tracking = MakeTracking();
  tracking->AddEventsFromAssembly("tw.common.event_tests");
  EXPECT_EQ(capture.Texts(Level::Warning),
            std::vector<std::string>{"Class 'UnnamedEvent' has no Event attribute!"});
  EXPECT_TRUE(tracking->IsRegistered(typeid(ScoreEvent)));
  EXPECT_FALSE(tracking->IsRegistered(typeid(UnnamedEvent)));
  // Registering a module again replaces the entries and warns again.
  tracking->AddEventsFromAssembly("tw.common.event_tests");
  EXPECT_EQ(capture.Count(Level::Warning, "Class 'UnnamedEvent' has no Event attribute!"), 2);
}

TEST_F(DwhEventTrackingTest, AnEventOfAClassWithoutANameIsNotSentAndWarnedAbout) {
  auto tracking = MakeTracking();
  tracking->AddEventsFromAssembly("tw.common.event_tests");
  capture.Clear();
  tracking->Send(std::make_shared<UnnamedEvent>());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(capture.Texts(Level::Warning),
            std::vector<std::string>{
                "Class 'UnnamedEvent' has no Event attribute and will not be send!"});
}

TEST_F(DwhEventTrackingTest, AClassOfAModuleNotRegisteredIsNotSentEither) {
  auto tracking = MakeTracking();
  tracking->Send(std::make_shared<ScoreEvent>());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(
      capture.Texts(Level::Warning),
      std::vector<std::string>{"Class 'ScoreEvent' has no Event attribute and will not be send!"});
}

TEST_F(DwhEventTrackingTest, TheBaseTrackerSendsTheEventItselfUnderItsName) {
  auto tracking = MakeTracking();
  tracking->AddEventsFromAssembly("tw.common.event_tests");
  auto score = std::make_shared<ScoreEvent>();
  score->score = 12;
  score->mode = "h\u00e4rd \"x\"";
  tracking->Send(score);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, "https://dwh.test/score");
  EXPECT_EQ(sent[0].body, "{\"score\":12,\"mode\":\"h\u00e4rd \\\"x\\\"\"}");
  // Each request carries the service's time limits.
  EXPECT_EQ(sent[0].connectTimeout, platform::RequestLimits{}.connect);
  EXPECT_EQ(sent[0].timeout, platform::RequestLimits{}.total);
}

}  // namespace
}  // namespace tw::common::event_tests
