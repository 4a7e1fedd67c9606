// A hidden service object that runs timed steps for code that has no component of its own.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/timed_step.hpp"

namespace tw::common {

class ITimedStepStarter {
 public:
  virtual ~ITimedStepStarter() = default;
  virtual engine::TimedStepHandle StartTimedStep(engine::TimedStep routine) = 0;
};

class TimedStepStarter : public engine::Component, public ITimedStepStarter {
 public:
  // The starter of the current world; created (hidden, not saved, kept across content loads) on
  // first use.
  static TimedStepStarter& Instance();
  // The starter of `world`, created the same way.
  static TimedStepStarter& Of(engine::World& world);

  engine::TimedStepHandle StartTimedStep(engine::TimedStep routine) override {
    return Component::StartTimedStep(std::move(routine));
  }

 protected:
  void Awake() override;
};

}  // namespace tw::common
