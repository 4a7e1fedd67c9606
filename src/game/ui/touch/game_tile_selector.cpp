// Tap handling on the board.
#include "game/ui/touch/game_tile_selector.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "common/popup/popup_errors.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/render/camera.hpp"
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
  // OnTouch asks for the manager before it looks at the board, so a released tap throws here even
  // when no hero slot was hit.
  if (!manager) throw common::NoActivePopupContainer();
  return *manager;
}
}  // namespace

// The base class is enabled first and disabled last, so the touch handler is subscribed only while
// the tilemap layer is enabled.
void GameTileSelector::OnEnable() {
  AbstractTilemap::OnEnable();
  if (engine::TouchInteraction* touch = interactionService.get())
    touchHandler_ = touch->OnTouch.Add([this](engine::TouchInteraction::TouchPhase phase,
                                              engine::Vec2 position) { OnTouch(phase, position); });
}

void GameTileSelector::OnDisable() {
  if (engine::TouchInteraction* touch = interactionService.get())
    touch->OnTouch.Remove(touchHandler_);
  // Back to the initial value, so that a removed subscription's id is not kept until the next
  // OnEnable.
  touchHandler_ = 0;
  AbstractTilemap::OnDisable();
}

// The lookup runs from screen position to cell, from cell to plan object id, and from that
// object's ae_id to the hero.
std::shared_ptr<HeroDefinition> GameTileSelector::HeroOfSlotAt(engine::Vec2 position) const {
  engine::Vec3Int cell = ScreenToCellPosition({position.x, position.y, 0});
  const DefinitionsManager* definitions = DefinitionsManager::Of(app());
  if (!definitions) return nullptr;
  const Game* battle = Game::Of(world());
  // Without a battle the id 0 is looked up, and a missing definition ends in null below.
  auto planObject = definitions->GetDefinition<PlanObjectDefinition>(
      battle ? battle->GetPlanObjectIdAt(cell) : 0);
  // The type is checked first because ae_id is read as a hero id only for a hero slot.
  if (!planObject || planObject->ae_type != PlanObjectDefinition::HeroSlot_AE_Type) return nullptr;
  auto hero = definitions->GetDefinition<HeroDefinition>(planObject->ae_id);
  if (!hero)
    engine::log::Error("Data error: the hero slot {} names hero {}, which does not exist",
                       planObject->def_id, planObject->ae_id);
  return hero;
}

void GameTileSelector::OnTouch(engine::TouchInteraction::TouchPhase phase, engine::Vec2 position) {
  // Other phases return before the popups are looked up, so they neither act nor throw.
  if (phase != engine::TouchInteraction::TouchPhase::Up) return;
  common::PopupManager& popups = Popups(world());
  // The hero controls are tested first because they are a popup too: under the general test below
  // they would block the tap that should close them or move on to another slot. A tap inside their
  // rectangle stops here, and one outside goes on to the board.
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
  // This also runs when the controls are already open for another slot, and Initialize then gives
  // them the new hero.
  auto& view = popups.Open<HeroControlsView>();
  view.Initialize(hero->def_id, position);
  // Beside the slot, so that the hero and its reach stay in sight.
  engine::Vec3Int cell = ScreenToCellPosition({position.x, position.y, 0});
  engine::Camera* camera = engine::Camera::Main(world());
  if (camera && tilemap) {
    // The cell's corners: half the way to the next cell's centre on each side.
    engine::Vec3 centre = tilemap->GetCellCenterWorld(cell);
    // With cell centres at (2, 3) and (3, 4), half is (0.5, 0.5) and the corners are (1.5, 2.5)
    // and (2.5, 3.5).
    engine::Vec3 half =
        (tilemap->GetCellCenterWorld({cell.x + 1, cell.y + 1, cell.z}) - centre) * 0.5f;
    engine::Vec2 a = camera->WorldToScreenPoint(centre - half);
    engine::Vec2 b = camera->WorldToScreenPoint(centre + half);
    // The projection need not keep the first corner at the lower values, so each axis is sorted:
    // (120, 80) and (60, 140) become (60, 80) and (120, 140).
    view.PlaceBeside({std::min(a.x, b.x), std::min(a.y, b.y)},
                     {std::max(a.x, b.x), std::max(a.y, b.y)});
    if (HeroRangeIndicator* range = rangeIndicator.get())
      range->Show(centre, static_cast<float>(hero->attack_range));
  } else {
    // Without a camera or tilemap there is no cell rectangle to stand beside, so the controls go
    // to the touch point and no reach is drawn.
    view.MoveTo(position);
  }
}

}  // namespace tw::game
