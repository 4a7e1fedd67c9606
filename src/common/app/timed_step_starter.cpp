// The timed-step starter's object lives in the scene that survives content loads.
#include "common/app/timed_step_starter.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::common {

TimedStepStarter& TimedStepStarter::Instance() {
  if (!_instance) {
    auto& object = engine::World::Current().CreateObject("TimedStepStarter");
    _instance = engine::Ref<TimedStepStarter>(&object.AddComponent<TimedStepStarter>());
  }
  return *_instance;
}

void TimedStepStarter::Awake() {
  object().hidden = true;
  object().dontSave = true;
  world().DontDestroyOnLoad(object());
}

}  // namespace tw::common
