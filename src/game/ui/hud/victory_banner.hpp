// A short banner over the battle after a won stage: which stage was cleared and the gems it
// paid. It only shows: the next stage has begun already, and the pointer passes through it.
#pragma once

#include <cstdint>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/game.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class VictoryBanner : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(VictoryBanner, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::Object> panel;  // shown while the banner is up
  engine::Ref<engine::ui::Label> titleLabel;
  engine::Ref<engine::ui::Label> rewardLabel;
  // Seconds of real time the banner stays, whatever the play speed.
  float showSeconds = 2.5f;

  bool shown() const { return shownLeft_ > 0; }
  // Puts the banner up for a won stage.
  void Show(const StageOutcome& outcome);

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SetPanelShown(bool shown);

  Game* battle_ = nullptr;
  engine::HandlerId stageEnded_ = 0;
  float shownLeft_ = 0;
};

}  // namespace tw::game
