// A world's services: one per type, made on first use, kept apart between worlds, and destroyed
// after the world's objects, newest first.
#include "engine/world_services.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Exercises a container that holds at most one object per type, both alone and as part of a world.
// Get makes the object if it is absent, by default construction or through a factory the caller
// passes, while Find only looks. Small service types that log their own destruction, and a
// component that looks one up as it dies, turn the teardown order into a list of strings to
// compare. Other tests follow which world is current as worlds are created and ended in various
// orders.
struct Counter {
  int value = 0;
};

// Notes its own end in a log that outlives it.
struct Noted {
  // The log is held by reference, so it must be declared before the services or world that own
  // this object.
  Noted(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  ~Noted() { log.push_back(name + " destroyed"); }
  std::vector<std::string>& log;
  std::string name;
};
// Two separate types are needed because the type is the key: two plain Noted objects could not sit
// side by side.
struct FirstService : Noted {
  using Noted::Noted;
};
struct SecondService : Noted {
  using Noted::Noted;
};

// Uses a service from its OnDestroy, as a component that drops its poller does.
class UsesServiceOnDestroy : public Component {
 public:
  // Must be set before the component is destroyed, since OnDestroy writes through it unchecked.
  std::vector<std::string>* log = nullptr;

 protected:
  void OnDestroy() override {
    // Find is used because Get would make a service that is absent and so hide a wrong order.
    bool found = world().services().Find<FirstService>() != nullptr;
    log->push_back(found ? "OnDestroy found the service" : "OnDestroy found nothing");
  }
};

TEST(WorldServices, AServiceIsMadeOnceOnFirstUse) {
  WorldServices services;
  EXPECT_EQ(services.Find<Counter>(), nullptr);
  Counter& counter = services.Get<Counter>();
  counter.value = 5;
  EXPECT_EQ(&services.Get<Counter>(), &counter);
  EXPECT_EQ(services.Find<Counter>(), &counter);
  int made = 0;
  auto make = [&made] {
    ++made;
    return std::make_unique<Counter>();
  };
  // A factory passed for a type that already has a service is not called, so the count stays 0.
  EXPECT_EQ(&services.Get<Counter>(make), &counter);
  EXPECT_EQ(made, 0);
}

TEST(WorldServices, AFactoryMayGetTheServicesItNeeds) {
  std::vector<std::string> log;
  WorldServices services;
  auto& second = services.Get<SecondService>([&] {
    // This runs while the outer Get is still making its own service, so the container must accept
    // a new entry in the middle of a Get.
    services.Get<FirstService>([&] { return std::make_unique<FirstService>(log, "first"); });
    return std::make_unique<SecondService>(log, "second");
  });
  EXPECT_EQ(second.name, "second");
  ASSERT_NE(services.Find<FirstService>(), nullptr);
}

TEST(WorldServices, NestedWorldsKeepTheirOwn) {
  World outer;
  outer.services().Get<Counter>().value = 1;
  {
    World inner;
    EXPECT_EQ(inner.services().Find<Counter>(), nullptr);
    inner.services().Get<Counter>().value = 2;
    // Creating a world makes it the current one; when the inner world ends, the outer is current
    // again with its value untouched.
    EXPECT_EQ(&World::Current(), &inner);
  }
  EXPECT_EQ(&World::Current(), &outer);
  EXPECT_EQ(outer.services().Get<Counter>().value, 1);
}

TEST(WorldServices, TheCurrentWorldIsTheNewestLiveOneWhicheverEndsFirst) {
  auto first = std::make_unique<World>();
  auto second = std::make_unique<World>();
  auto third = std::make_unique<World>();
  first.reset();  // the oldest ends first: the newest stays current
  EXPECT_EQ(&World::Current(), third.get());
  third.reset();
  EXPECT_EQ(&World::Current(), second.get());
  auto fourth = std::make_unique<World>();
  // Second is no longer the newest, so its end changes nothing. Ending fourth then leaves no live
  // world at all.
  second.reset();
  EXPECT_EQ(&World::Current(), fourth.get());
  fourth.reset();
  EXPECT_FALSE(World::HasCurrent());
}

TEST(WorldServices, DestroyedAfterTheObjectsNewestFirst) {
  std::vector<std::string> log;
  {
    World world;
    world.services().Get<FirstService>(
        [&] { return std::make_unique<FirstService>(log, "first"); });
    world.services().Get<SecondService>(
        [&] { return std::make_unique<SecondService>(log, "second"); });
    world.CreateObject("user").AddComponent<UsesServiceOnDestroy>().log = &log;
  }
  // Had the services gone before the objects, the first entry would read "OnDestroy found
  // nothing". The services then go in the reverse of the order in which they were made.
  EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy found the service", "second destroyed",
                                           "first destroyed"}));
}

}  // namespace
}  // namespace tw::engine
