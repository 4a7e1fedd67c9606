// The lives label and its flash.
#include "game/ui/hud/lives_view.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/model/game_model.hpp"

namespace tw::game {
namespace {

engine::Color MixLivesColor(engine::Color from, engine::Color to, float t) {
  auto mix = [t](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * t + 0.5f);
  };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace

void LivesView::Awake() {
  if (livesValue) labelColor_ = livesValue->color();
}

void LivesView::Update() {
  GameModel* model = common::ExtensionOf<GameModel>(app());
  if (model && livesValue) {
    // Until a first stage begins the model holds no health yet: the lives the stage will give.
    Game* battle = app()->GetExtension<Game>();
    if (battle && battle->activeScenario()) stageSeen_ = true;
    int32_t health = stageSeen_ ? model->PlayerHealth() : model->StartingHealth();
    // Only a fall is a loss: a stage that begins fills the lives up again.
    if (seen_ && health < lastHealth_) flashLeft_ = flashSeconds;
    lastHealth_ = health;
    seen_ = true;
    std::string text = fmt::format("{}/{}", std::max(health, 0), model->StartingHealth());
    if (text != livesValue->text()) livesValue->SetText(std::move(text));
  }
  ShowFlash();
  flashLeft_ = std::max(flashLeft_ - world().time().unscaledDeltaTime(), 0.0f);
}

void LivesView::ShowFlash() {
  // Full colour at once, fading back to the usual colours.
  float t = flashSeconds > 0 ? std::clamp(flashLeft_ / flashSeconds, 0.0f, 1.0f) : 0;
  if (livesValue) livesValue->SetColor(MixLivesColor(labelColor_, flashColor, t));
  // The heart is already red: it beats instead.
  if (heartIcon) {
    float scale = 1 + 0.3f * t;
    heartIcon->transform().SetLocalScale({scale, scale, 1});
  }
}

}  // namespace tw::game
