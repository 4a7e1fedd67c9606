// The gems the player has, on the hero items screen where they are spent: read from the model
// every frame, so that a purchase shows at once.
#pragma once

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/ui/label.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class GemBalanceView : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(GemBalanceView, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::ui::Label> gemsValue;

 protected:
  void Update() override;
};

}  // namespace tw::game
