// The HUD's stage number: the model's current stage index, read every frame.
#pragma once

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/ui/label.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class StageNumberView : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(StageNumberView, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::ui::Label> stageValue;

 protected:
  void Update() override;
};

}  // namespace tw::game
