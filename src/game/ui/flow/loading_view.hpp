// Dots that switch on and off one after another while something loads.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/timed_step.hpp"
#include "engine/ui/image.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class LoadingView : public engine::Component {
  TW_REGISTER_CLASS(LoadingView, engine::Component)

 public:
  std::vector<engine::Ref<engine::ui::Image>> dots;
  // Seconds between two switches, of real time: the battle's play speed does not hurry them.
  float delay = 1;

  // The dot switched next.
  int32_t visibleDotsCount() const { return _visibleDotsCount; }

 protected:
  // Enabling starts the switching at once; disabling stops it where it is, and the next enable
  // goes on from there.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::TimedStep SwitchDots();

  int32_t _visibleDotsCount = 0;
  engine::TimedStepHandle sequence_ = 0;
};

}  // namespace tw::game
