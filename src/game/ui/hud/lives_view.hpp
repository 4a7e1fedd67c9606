// The HUD's lives: the model's player health of its starting health, read every frame, with a
// short flash of the label and a beat of the heart whenever a life is lost.
#pragma once

#include <cstdint>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/render/draw_types.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class LivesView : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(LivesView, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::ui::Label> livesValue;
  engine::Ref<engine::ui::Image> heartIcon;
  // Seconds of real time a loss is shown, whatever the play speed.
  float flashSeconds = 0.6f;
  engine::Color flashColor{255, 92, 92, 255};

  // True while a lost life is being shown.
  bool flashing() const { return flashLeft_ > 0; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowFlash();

  int32_t lastHealth_ = 0;
  bool seen_ = false;
  bool stageSeen_ = false;
  float flashLeft_ = 0;
  engine::Color labelColor_{};
};

}  // namespace tw::game
