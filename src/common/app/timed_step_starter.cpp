// The timed-step starter's object lives in the scene that survives content loads.
#include "common/app/timed_step_starter.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {
// The world's starter; a Ref, so it reads empty once the starter's object is destroyed.
struct StarterRegistration {
  engine::Ref<TimedStepStarter> starter;
};
}  // namespace

TimedStepStarter& TimedStepStarter::Instance() { return Of(engine::World::Current()); }

TimedStepStarter& TimedStepStarter::Of(engine::World& world) {
  auto& registration = world.services().Get<StarterRegistration>();
  if (!registration.starter) {
    auto& object = world.CreateObject("TimedStepStarter");
    registration.starter = engine::Ref<TimedStepStarter>(&object.AddComponent<TimedStepStarter>());
  }
  return *registration.starter;
}

void TimedStepStarter::Awake() {
  object().hidden = true;
  object().dontSave = true;
  world().DontDestroyOnLoad(object());
}

}  // namespace tw::common
