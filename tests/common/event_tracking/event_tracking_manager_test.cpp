// The event tracking extension: the tracker exists once it has started, with the device's
// identifier when no player id was given, and the player id changes only once it exists.
#include "common/event_tracking/event_tracking_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/event_tracking/event_service_fixture.hpp"
#include "common/event_tracking/login_event.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

using engine::log::Level;

class EventTrackingManagerTest : public testing::PumpedTest, public ::testing::Test {
 protected:
  // The world owns the component, so the reference holds as long as the fixture's world. Configure
  // comes before Initialize and passes the fixture's pump, which is what lets PumpUntil drive the
  // manager's requests.
  EventTrackingManager& Manager(platform::EventSettings settings = {}) {
    auto& manager = world.CreateObject("Events").AddComponent<EventTrackingManager>();
    manager.Configure(std::move(settings), {}, &pump);
    return manager;
  }
  // The callback captures a local by reference and nothing is polled, so Initialize has to
  // complete before it returns.
  void Start(EventTrackingManager& manager) {
    bool completed = false;
    manager.Initialize([&] { completed = true; }, [](const std::string&) { FAIL(); });
    EXPECT_TRUE(completed);
  }
};

TEST_F(EventTrackingManagerTest, StartsWithTheDeviceIdentifierAsThePlayerId) {
  auto& manager = Manager();
  EXPECT_EQ(manager.Tracking(), nullptr);
  // With no tracker there is nothing to hold the id. It is not remembered either: after the start
  // the player id is the device's identifier.
  manager.SetPlayerId("ignored before the tracker exists");
  Start(manager);
  ASSERT_NE(manager.Tracking(), nullptr);
  EXPECT_EQ(manager.Tracking()->sessionData().player_id, engine::Application::DeviceIdentifier());
  EXPECT_EQ(manager.Tracking()->sessionData().app_version, "1.4.2");
  EXPECT_EQ(manager.Tracking()->sessionData().identifier, "com.tilewarden.test");
  manager.SetPlayerId("player-9");
  EXPECT_EQ(manager.Tracking()->sessionData().player_id, "player-9");
}

TEST_F(EventTrackingManagerTest, SendsThroughTheTrackerOnceStartedAndWarnsBefore) {
  testing::EventCollector& collector = Collector();
  auto& manager = Manager(
      {collector.Url("/events/:event_name:"), testing::kEventUser, testing::kEventPassword});
  // An event sent this early is dropped with a warning, not kept for later: only the second event
  // reaches the collector, so the size below is 1 and not 2.
  manager.Send(std::make_shared<LoginEvent>());
  EXPECT_EQ(capture.Count(Level::Warning, "Event tracking is not initialized yet"), 1);
  Start(manager);
  manager.SetPlayerId("player-3");
  manager.Send(std::make_shared<LoginEvent>());
  ASSERT_TRUE(PumpUntil([&] { return !manager.Tracking()->GetDwhService().sendInProgress(); }));
  auto posted = collector.posted();
  ASSERT_EQ(posted.size(), 1u);
  // The body is searched only for the id, because no fixed clock is set here and the timestamp
  // varies.
  EXPECT_NE(posted[0].body.find(R"("player_id":"player-3")"), std::string::npos) << posted[0].body;
}

}  // namespace
}  // namespace tw::common
