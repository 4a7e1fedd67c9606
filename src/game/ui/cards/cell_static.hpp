// A card below the board: dragged by the finger, it hands its drag to the shared handler and
// tells its animator whether it is held ("selected") or waiting to be noticed ("focus").
#pragma once

#include <memory>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/animation/animator.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "game/data/card_data.hpp"
#include "game/type_module.hpp"
#include "game/ui/cards/card_drag_drop_handler.hpp"

namespace tw::game {

class CellStatic : public common::InjectableBehaviour<common::AppController>,
                   public engine::ui::DragHandler {
  TW_REGISTER_CLASS(CellStatic, common::InjectableBehaviour<common::AppController>)

 public:
  // The animator's bool parameters.
  static constexpr const char* selectedParam = "selected";
  static constexpr const char* focusParam = "focus";

  engine::Ref<engine::ui::Button> selectButton;  // the card's face; the drag does not use it
  engine::Ref<engine::Animator> animator;
  engine::Ref<CardDragDropHandler> dragDropHandler;
  std::shared_ptr<CardData> cardData;
  bool selected = false;

  void OnBeginDrag(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData& data) override;

 protected:
  void Start() override;

 private:
  void SetAnimatorBool(const char* parameter, bool value);
};

}  // namespace tw::game
