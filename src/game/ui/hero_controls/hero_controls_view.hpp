// The small panel that opens at a tapped hero: its level, and buttons that buy one or ten levels
// with gold, each showing the exact price it charges.
#pragma once

#include <cstdint>
#include <string>

#include "common/app/app_controller.hpp"
#include "engine/event.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"

namespace tw::engine::ui {
class Canvas;
}

namespace tw::game {

class GameModel;

class HeroControlsView : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(HeroControlsView, PopupWrapper<common::AppController>)

 public:
  engine::Ref<engine::ui::Button> levelUpBy1;
  engine::Ref<engine::ui::Button> levelUpBy10;
  engine::Ref<engine::ui::Label> level;
  // The prices on the two buttons and the hero's name; each may be left empty.
  engine::Ref<engine::ui::Label> levelUpBy1Cost;
  engine::Ref<engine::ui::Label> levelUpBy10Cost;
  engine::Ref<engine::ui::Label> heroName;
  // The hero's damage per hit and attacks a second, with its items; may be left empty.
  engine::Ref<engine::ui::Label> stats;
  // Also one of CloseButtons: it closes the popup and stops the gold listener.
  engine::Ref<engine::ui::Button> closeButton;
  int32_t heroDefId = 0;

  // Shows `heroDefId` and follows the gold from now on, subscribed once however often it is
  // called. `position` is not used: the caller places the popup (MoveTo).
  void Initialize(int32_t heroDefId, engine::Vec2 position);
  // Puts the panel's pivot at a screen point (pixels, bottom-left origin), moved as little as
  // needed to keep the whole panel on the screen.
  void MoveTo(engine::Vec2 screenPosition);
  // Places the whole panel beside a board cell given by its screen corners (pixels,
  // bottom-left origin), leaving the cell uncovered: above it when the panel fits there, else
  // below, else to its right or left, centred on it the other way and kept on the screen. Only
  // a screen too small for all four covers the cell (the panel then stays on the screen).
  void PlaceBeside(engine::Vec2 cellMin, engine::Vec2 cellMax);

  void OnlevelUpBy1Click();
  void OnlevelUpBy10Click();
  // Stops following the gold; the close itself is the popup's close button's.
  void OncloseClick();

  // The text of a price button: "+N  price" with the price in short form, or "+N" alone when
  // no price can be given.
  static std::string PriceText(int32_t levels, const std::string& decimalPrice);
  // "Damage 12.35" and "1.5 attacks a second" on two lines.
  static std::string StatsText(float damage, float attacksPerSecond);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void HandleCloseButton(engine::ui::Button* button) override;

 private:
  GameModel* model() const;
  engine::ui::Canvas* ParentCanvas();
  void UpdateContent();
  void LevelUp(int32_t levels);
  void PlayLevelUpSound();
  void RemoveGoldListener();

  engine::Ref<GameModel> listenedModel_;
  engine::HandlerId goldListener_ = 0;
};

}  // namespace tw::game
