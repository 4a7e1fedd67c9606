// The HUD's stage progress: the wave being played of the stage's waves and the enemies still to
// come, read from the battle every frame; empty between stages.
#pragma once

#include <string>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/game.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class StageProgressView : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(StageProgressView, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::ui::Label> progressValue;

  // "Wave 1/2 · 8 to come"; empty when no stage runs.
  static std::string ProgressText(const StageProgress& progress);

 protected:
  void Update() override;
};

}  // namespace tw::game
