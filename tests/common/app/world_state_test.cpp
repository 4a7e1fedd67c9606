// Two worlds in one process: each has its own host, timed-step starter, service pump, queue and
// application state, and a world that ends leaves the one it was made in as it was.
#include <gtest/gtest.h>

#include "common/app/app_controller.hpp"
#include "common/app/timed_step_starter.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "platform/dispatch/main_thread_queue.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "support/scratch_dir.hpp"

namespace tw::common {
namespace {

AppController& AddHost(engine::World& world, const char* name) {
  return world.CreateObject(name).AddComponent<AppController>();
}

TEST(WorldState, AnInnerWorldNeitherSeesNorDisturbsTheOuterOne) {
  engine::log::Capture capture;
  platform::testing::ScratchDir scratch;
  engine::World outer;
  engine::Application::SetPersistentDataPath(scratch.path() / "outer");
  AppController& outerHost = AddHost(outer, "OuterHost");
  TimedStepStarter& outerStarter = TimedStepStarter::Instance();
  platform::ServicePump& outerPump = platform::ServicePump::Instance();
  platform::MainThreadQueue& outerQueue = platform::MainThreadQueue::Instance();
  EXPECT_EQ(&outerPump.queue(), &outerQueue);
  {
    engine::World inner;
    EXPECT_EQ(AppController::instance(), nullptr);
    AppController& innerHost = AddHost(inner, "InnerHost");
    EXPECT_EQ(AppController::instance(), &innerHost);
    EXPECT_NE(&TimedStepStarter::Instance(), &outerStarter);
    EXPECT_EQ(&TimedStepStarter::Instance().world(), &inner);
    EXPECT_NE(&platform::ServicePump::Instance(), &outerPump);
    EXPECT_NE(&platform::MainThreadQueue::Instance(), &outerQueue);
    engine::Application::SetPersistentDataPath(scratch.path() / "inner");
    EXPECT_EQ(AppController::InstanceIn(outer), &outerHost);
  }
  // Not a second host of the same world.
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "singleton double initialized"), 0);
  EXPECT_EQ(AppController::instance(), &outerHost);
  EXPECT_EQ(&TimedStepStarter::Instance(), &outerStarter);
  EXPECT_EQ(&platform::ServicePump::Instance(), &outerPump);
  EXPECT_EQ(&platform::MainThreadQueue::Instance(), &outerQueue);
  EXPECT_EQ(engine::Application::PersistentDataPath(), scratch.path() / "outer");
}

TEST(WorldState, WithoutAWorldThereIsNoHost) {
  {
    engine::World world;
    AddHost(world, "Host");
  }
  EXPECT_EQ(AppController::instance(), nullptr);
}

// The pump and queue outlive every component of their world, so a poller dropped in OnDestroy
// and a completion posted there are handled, never touched after the pump is gone.
class PollsUntilDestroyed : public engine::Component {
 public:
  int* polls = nullptr;

 protected:
  void Awake() override {
    registration_ = platform::ServicePump::Of(world()).Add([this] { ++*polls; });
  }
  void OnDestroy() override {
    registration_.Reset();
    platform::MainThreadQueue::Of(world()).Post([] {});
  }

 private:
  platform::PollerRegistration registration_;
};

TEST(WorldState, ComponentsMayUseThePumpAndQueueWhileTheWorldEnds) {
  int polls = 0;
  {
    engine::World world;
    world.CreateObject("Poller").AddComponent<PollsUntilDestroyed>().polls = &polls;
    platform::ServicePump::Of(world).Poll();
    EXPECT_EQ(platform::ServicePump::Of(world).PollerCount(), 1u);
  }
  EXPECT_EQ(polls, 1);
}

}  // namespace
}  // namespace tw::common
