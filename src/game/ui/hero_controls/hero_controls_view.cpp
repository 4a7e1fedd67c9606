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

// An empty price stands for "cannot be given" and leaves the amount alone: 10 levels with an empty
// price give "+10". Otherwise two spaces part the amount from the price, which goes through
// FormatNumberString, so decimalPrice must hold plain decimal digits.
std::string HeroControlsView::PriceText(int32_t levels, const std::string& decimalPrice) {
  if (decimalPrice.empty()) return fmt::format("+{}", levels);
  return fmt::format("+{}  {}", levels, UIUtils::FormatNumberString(decimalPrice));
}

// The damage keeps two decimals, so 12.5 reads "12.50", while {:g} drops trailing zeros from the
// rate: 1.5 gives "1.5 attacks a second" and 1.0 gives "1 attack a second".
std::string HeroControlsView::StatsText(float damage, float attacksPerSecond) {
  return fmt::format("Damage {:.2f}\n{:g} {} a second", damage, attacksPerSecond,
                     attacksPerSecond == 1 ? "attack" : "attacks");
}

void HeroControlsView::Awake() {
  PopupWrapper::Awake();
  if (levelUpBy1) levelUpBy1->onClick().Add([this] { OnlevelUpBy1Click(); });
  if (levelUpBy10) levelUpBy10->onClick().Add([this] { OnlevelUpBy10Click(); });
}

// The base call does the popup's own handling of the button. The extra handler goes on closeButton
// alone, so a press there also ends the gold subscription. Other ways out rely on OnDestroy.
void HeroControlsView::HandleCloseButton(engine::ui::Button* button) {
  PopupWrapper::HandleCloseButton(button);
  if (button && button == closeButton.get()) button->onClick().Add([this] { OncloseClick(); });
}

// The gold handler captures this, so it must not outlive the view. Calling this after a close that
// has already unsubscribed does nothing, as listenedModel_ is empty by then.
void HeroControlsView::OnDestroy() { RemoveGoldListener(); }

GameModel* HeroControlsView::model() const { return common::ExtensionOf<GameModel>(app()); }

// Dropping the old subscription first is what keeps repeated calls at one handler. heroDefId is
// set before the subscription and the first UpdateContent, since both read the hero from it.
// Without a model nothing is subscribed and UpdateContent returns early, but the name is still
// written.
void HeroControlsView::Initialize(int32_t defId, engine::Vec2) {
  RemoveGoldListener();
  heroDefId = defId;
  if (GameModel* game = model()) {
    // The model is remembered along with the handler id, because the id only means something to
    // the event that issued it. Removal then goes to this model and not to whatever model()
    // returns later.
    listenedModel_ = engine::Ref<GameModel>(game);
    goldListener_ = game->CurrencyChanged.Add([this] { UpdateContent(); });
  }
  if (heroName) {
    const DefinitionsManager* definitions = DefinitionsManager::Of(app());
    auto hero = definitions ? definitions->GetDefinition<HeroDefinition>(defId) : nullptr;
    // An unknown hero clears the label, so the name of the hero shown before does not linger.
    heroName->SetText(hero ? hero->name : std::string());
  }
  UpdateContent();
}

void HeroControlsView::RemoveGoldListener() {
  if (GameModel* listened = listenedModel_.get()) listened->CurrencyChanged.Remove(goldListener_);
  listenedModel_ = {};
  goldListener_ = 0;
}

// Runs on Initialize, on each currency change and after each level-up attempt. It reads everything
// from the model again and keeps no copy, and each widget is optional on its own.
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
    // Affordability is asked per offer, so with gold for one level but not ten the first button
    // stays active while the second is disabled.
    if (offer.button) offer.button->SetInteractable(game->CanUpdateHero(heroDefId, offer.levels));
    if (offer.price) {
      auto cost = game->GetExactHeroUpgradeCost(heroDefId, offer.levels);
      // A missing cost becomes an empty string, which PriceText turns into "+1" or "+10" without a
      // price. The cost is passed as text, so a price too large for a built-in integer keeps its
      // digits.
      offer.price->SetText(PriceText(offer.levels, cost ? cost->get_str() : std::string()));
    }
  }
  if (level) level->SetText(std::to_string(game->GetHeroLevel(heroDefId)));
  if (stats) {
    // The numbers follow the level and the items, so they are read again on every update.
    const DefinitionsManager* definitions = DefinitionsManager::Of(app());
    auto hero = definitions ? definitions->GetDefinition<HeroDefinition>(heroDefId) : nullptr;
    stats->SetText(
        hero ? StatsText(hero->CalculateCritDamage(0), hero->AttacksPerSecondWithHeroItem())
             : std::string());
  }
}

// Success is judged by comparing the hero's level before and after the call: going from 4 to 5
// plays the sound, staying at 4 is silent. The content is refreshed either way.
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

// Climbs from the parent, so a canvas on the popup's own object is not considered, and stops at
// the nearest one found. A canvas whose scale factor is not positive counts as none, because the
// callers divide by it.
engine::ui::Canvas* HeroControlsView::ParentCanvas() {
  engine::ui::Canvas* canvas = nullptr;
  for (engine::Object* at = object().parent(); at && !canvas; at = at->parent())
    canvas = at->GetComponent<engine::ui::Canvas>();
  return canvas && canvas->scaleFactor() > 0 ? canvas : nullptr;
}

void HeroControlsView::PlaceBeside(engine::Vec2 cellMin, engine::Vec2 cellMax) {
  auto* rect = GetComponent<engine::ui::RectTransform>();
  engine::ui::Canvas* canvas = ParentCanvas();
  if (!rect || !canvas) return;
  // In canvas units from the canvas's bottom-left corner; the panel's corner is placed, then
  // turned into the position of its pivot.
  rect->SetAnchors({0, 0}, {0, 0});
  engine::Vec2 screen = canvas->rectTransform().rect().size;
  engine::Vec2 size = rect->sizeDelta();
  float scale = 1 / canvas->scaleFactor();
  // Pixels become canvas units here: with a scale factor of 2, a cell from 200 to 300 pixels spans
  // 100 to 150 units. Everything below is in these units.
  engine::Vec2 low = cellMin * scale, high = cellMax * scale;
  constexpr float kGap = 12;
  // Returns the panel's low edge on one axis. A panel 80 wide over a cell from 0 to 50 would start
  // at -15 and is clamped to 0. A panel larger than the room is centred and overhangs equally, 100
  // in 80 starting at -10; the size test also keeps std::clamp from getting a lower bound above
  // its upper one.
  auto centredOn = [](float from, float to, float extent, float room) {
    float at = (from + to) / 2 - extent / 2;
    return extent <= room ? std::clamp(at, 0.0f, room - extent) : (room - extent) / 2;
  };
  float x = centredOn(low.x, high.x, size.x, screen.x);
  float y = centredOn(low.y, high.y, size.y, screen.y);
  engine::Vec2 corner;
  // The first side that fits wins, so the order of the tests is the order of preference. Above and
  // below also need the width to fit, right and left the height. On a screen 720 high, a panel of
  // 200 goes above a cell ending at 500 (712 with the gap), but not above one ending at 520.
  if (high.y + kGap + size.y <= screen.y && size.x <= screen.x)
    corner = {x, high.y + kGap};
  else if (low.y - kGap - size.y >= 0 && size.x <= screen.x)
    corner = {x, low.y - kGap - size.y};
  else if (high.x + kGap + size.x <= screen.x && size.y <= screen.y)
    corner = {high.x + kGap, y};
  else if (low.x - kGap - size.x >= 0 && size.y <= screen.y)
    corner = {low.x - kGap - size.x, y};
  else
    corner = {x, y};
  engine::Vec2 pivot = rect->pivot();
  // The corner is turned into the pivot's position: a corner at 85 with a width of 80 and a pivot
  // of 0.5 gives 125.
  rect->SetAnchoredPosition({corner.x + size.x * pivot.x, corner.y + size.y * pivot.y});
}

void HeroControlsView::MoveTo(engine::Vec2 screenPosition) {
  auto* rect = GetComponent<engine::ui::RectTransform>();
  engine::ui::Canvas* canvas = ParentCanvas();
  if (!rect || !canvas) return;
  // Measured from the bottom-left corner of the canvas, in canvas units.
  rect->SetAnchors({0, 0}, {0, 0});
  engine::Vec2 screen = canvas->rectTransform().rect().size;
  engine::Vec2 size = rect->sizeDelta();
  engine::Vec2 pivot = rect->pivot();
  engine::Vec2 point = screenPosition * (1 / canvas->scaleFactor());
  // Limits the pivot so that both edges stay inside: size 200, pivot 0.5 and room 1000 allow 100
  // to 900, so 950 becomes 900. When the panel is larger than the room the limits cross, and it is
  // centred instead: size 1200 with pivot 0.25 puts the pivot at 200, leaving 100 over on each
  // side.
  auto keepInside = [](float at, float extent, float pivotShare, float room) {
    float low = extent * pivotShare, high = room - extent * (1 - pivotShare);
    return low <= high ? std::clamp(at, low, high) : room / 2 + (pivotShare - 0.5f) * extent;
  };
  rect->SetAnchoredPosition({keepInside(point.x, size.x, pivot.x, screen.x),
                             keepInside(point.y, size.y, pivot.y, screen.y)});
}

}  // namespace tw::game
