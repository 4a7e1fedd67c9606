// The hero controls popup.
#include "game/ui/hero_controls/hero_controls_view.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "common/sounds/sounds_manager.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/hero_definition.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/ui_utils.hpp"

namespace tw::game {

std::string HeroControlsView::PriceText(int32_t levels, const std::string& decimalPrice) {
  if (decimalPrice.empty()) return fmt::format("+{}", levels);
  return fmt::format("+{}  {}", levels, UIUtils::FormatNumberString(decimalPrice));
}

void HeroControlsView::Awake() {
  PopupWrapper::Awake();
  if (levelUpBy1) levelUpBy1->onClick().Add([this] { OnlevelUpBy1Click(); });
  if (levelUpBy10) levelUpBy10->onClick().Add([this] { OnlevelUpBy10Click(); });
}

void HeroControlsView::HandleCloseButton(engine::ui::Button* button) {
  PopupWrapper::HandleCloseButton(button);
  if (button && button == closeButton.get()) button->onClick().Add([this] { OncloseClick(); });
}

void HeroControlsView::OnDestroy() { RemoveGoldListener(); }

GameModel* HeroControlsView::model() const { return common::ExtensionOf<GameModel>(app()); }

void HeroControlsView::Initialize(int32_t defId, engine::Vec2) {
  RemoveGoldListener();
  heroDefId = defId;
  if (GameModel* game = model()) {
    _listenedModel = engine::Ref<GameModel>(game);
    _goldListener = game->CurrencyChanged.Add([this] { UpdateContent(); });
  }
  if (heroName) {
    const DefinitionsManager* definitions = DefinitionsManager::Of(app());
    auto hero = definitions ? definitions->GetDefinition<HeroDefinition>(defId) : nullptr;
    heroName->SetText(hero ? hero->name : std::string());
  }
  UpdateContent();
}

void HeroControlsView::RemoveGoldListener() {
  if (GameModel* listened = _listenedModel.get()) listened->CurrencyChanged.Remove(_goldListener);
  _listenedModel = {};
  _goldListener = 0;
}

void HeroControlsView::UpdateContent() {
  GameModel* game = model();
  if (!game) return;
  struct Offer {
    engine::ui::Button* button;
    engine::ui::Label* price;
    int32_t levels;
  };
  for (Offer offer : {Offer{levelUpBy1.get(), levelUpBy1Cost.get(), 1},
                      Offer{levelUpBy10.get(), levelUpBy10Cost.get(), 10}}) {
    if (offer.button) offer.button->SetInteractable(game->CanUpdateHero(heroDefId, offer.levels));
    if (offer.price) {
      auto cost = game->GetExactHeroUpgradeCost(heroDefId, offer.levels);
      offer.price->SetText(PriceText(offer.levels, cost ? cost->get_str() : std::string()));
    }
  }
  if (level) level->SetText(std::to_string(game->GetHeroLevel(heroDefId)));
}

void HeroControlsView::LevelUp(int32_t levels) {
  engine::log::Info("Update hero level by {}", levels);
  if (GameModel* game = model()) {
    int32_t before = game->GetHeroLevel(heroDefId);
    game->UpdateHeroLevel(heroDefId, levels);
    if (game->GetHeroLevel(heroDefId) > before) PlayLevelUpSound();
  }
  UpdateContent();
}

void HeroControlsView::PlayLevelUpSound() {
  if (auto* sounds = common::ExtensionOf<common::SoundsManager>(app()))
    sounds->PlaySound("hero_level_up");
}

void HeroControlsView::OnlevelUpBy1Click() { LevelUp(1); }
void HeroControlsView::OnlevelUpBy10Click() { LevelUp(10); }
void HeroControlsView::OncloseClick() { RemoveGoldListener(); }

void HeroControlsView::MoveTo(engine::Vec2 screenPosition) {
  auto* rect = GetComponent<engine::ui::RectTransform>();
  engine::ui::Canvas* canvas = nullptr;
  for (engine::Object* at = object().parent(); at && !canvas; at = at->parent())
    canvas = at->GetComponent<engine::ui::Canvas>();
  if (!rect || !canvas || canvas->scaleFactor() <= 0) return;
  // Measured from the bottom-left corner of the canvas, in canvas units.
  rect->SetAnchors({0, 0}, {0, 0});
  engine::Vec2 screen = canvas->rectTransform().rect().size;
  engine::Vec2 size = rect->sizeDelta();
  engine::Vec2 pivot = rect->pivot();
  engine::Vec2 point = screenPosition * (1 / canvas->scaleFactor());
  auto keepInside = [](float at, float extent, float pivotShare, float room) {
    float low = extent * pivotShare, high = room - extent * (1 - pivotShare);
    return low <= high ? std::clamp(at, low, high) : room / 2 + (pivotShare - 0.5f) * extent;
  };
  rect->SetAnchoredPosition({keepInside(point.x, size.x, pivot.x, screen.x),
                             keepInside(point.y, size.y, pivot.y, screen.y)});
}

}  // namespace tw::game
