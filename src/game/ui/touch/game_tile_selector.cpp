// Tap handling on the board.
#include "game/ui/touch/game_tile_selector.hpp"

#include <fmt/format.h>

#include "common/popup/popup_errors.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/plan_object_definition.hpp"
#include "game/ui/hero_controls/hero_controls_view.hpp"

namespace tw::game {
namespace {
// A tap needs the popups; without any container that is the programming error the popup
// system reports for every use without one.
common::PopupManager& Popups(engine::World& world) {
  common::PopupManager* manager = common::PopupManagerProvider::ActiveManager(world);
  if (!manager) throw common::NoActivePopupContainer();
  return *manager;
}
}  // namespace

void GameTileSelector::OnEnable() {
  AbstractTilemap::OnEnable();
  if (engine::TouchInteraction* touch = interactionService.get())
    _touchHandler = touch->OnTouch.Add([this](engine::TouchInteraction::TouchPhase phase,
                                              engine::Vec2 position) { OnTouch(phase, position); });
}

void GameTileSelector::OnDisable() {
  if (engine::TouchInteraction* touch = interactionService.get())
    touch->OnTouch.Remove(_touchHandler);
  _touchHandler = 0;
  AbstractTilemap::OnDisable();
}

std::shared_ptr<HeroDefinition> GameTileSelector::HeroOfSlotAt(engine::Vec2 position) const {
  engine::Vec3Int cell = ScreenToCellPosition({position.x, position.y, 0});
  const DefinitionsManager* definitions = DefinitionsManager::Of(app());
  if (!definitions) return nullptr;
  const Game* battle = Game::Of(world());
  auto planObject = definitions->GetDefinition<PlanObjectDefinition>(
      battle ? battle->GetPlanObjectIdAt(cell) : 0);
  if (!planObject || planObject->ae_type != PlanObjectDefinition::HeroSlot_AE_Type) return nullptr;
  auto hero = definitions->GetDefinition<HeroDefinition>(planObject->ae_id);
  if (!hero)
    engine::log::Error("Data error: the hero slot {} names hero {}, which does not exist",
                       planObject->def_id, planObject->ae_id);
  return hero;
}

void GameTileSelector::OnTouch(engine::TouchInteraction::TouchPhase phase, engine::Vec2 position) {
  if (phase != engine::TouchInteraction::TouchPhase::Up) return;
  common::PopupManager& popups = Popups(world());
  if (popups.IsVisible<HeroControlsView>()) {
    if (popups.Get<HeroControlsView>()
            .GetComponent<engine::ui::RectTransform>()
            ->ContainsScreenPoint(position)) {
      engine::log::Info("clicked into hero controls view!");
      return;
    }
  } else if (popups.IsAnyVisibleInstance()) {
    return;  // an open popup blocks taps on the board
  }

  std::shared_ptr<HeroDefinition> hero = HeroOfSlotAt(position);
  if (!hero) {
    popups.Close<HeroControlsView>();  // harmless while it is hidden
    return;
  }
  engine::log::Info("Got hero {0} at {1}", hero->name,
                    fmt::format("({:.1f}, {:.1f})", position.x, position.y));
  auto& view = popups.Open<HeroControlsView>();
  view.Initialize(hero->def_id, position);
  view.MoveTo(position);
}

}  // namespace tw::game
