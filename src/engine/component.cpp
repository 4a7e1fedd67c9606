// Component access to its object, world and timed steps.
#include "engine/component.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {

// Forwards to the owning object and its world, so the component must already be attached: object_
// starts null.
Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before waking, or once destruction is requested, only the flag changes.
  if (!awakened_ || isDestroyed()) return;
  if (enabled)
    world().ActivateComponent(*this);
  else
    world().DeactivateComponent(*this);
}

TimedStepHandle Component::StartTimedStep(TimedStep routine) {
  if (!startedTimedSteps_) {
    // Read before the flag is set, since the flag alone makes NeedsTeardown true; the demand thus
    // rises at most once here.
    bool counted = NeedsTeardown();
    startedTimedSteps_ = true;
    if (!counted) object_->AdjustDemand(1);
  }
  return world().timedSteps().Start(std::move(routine), *this);
}

void Component::StopTimedStep(TimedStepHandle handle) { world().timedSteps().Stop(handle); }

void Component::StopAllTimedSteps() { world().timedSteps().StopAllOf(handle_); }

}  // namespace tw::engine
