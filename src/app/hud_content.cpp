// The HUD's layout in canvas units of the 1080-wide portrait reference: the counters and the
// stage number in the top row, the buttons in the row under them, the loading bar across the
// middle until the game has started.
#include "app/hud_content.hpp"

#include "app/battle_content.hpp"
#include "app/ui_content.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/battle/game.hpp"
#include "game/ui/board_margins_layout.hpp"
#include "game/ui/hud/hud_controller.hpp"
#include "game/ui/hud/play_speed_button.hpp"
#include "game/ui/hud/sound_toggle_button.hpp"

namespace tw::app {
namespace {

using engine::ui::HorizontalAlign;
using engine::ui::VerticalAlign;

constexpr const char* kSoundOnArt = "art/ui/sound_on.svg";
constexpr const char* kSoundOffArt = "art/ui/sound_off.svg";

// The rows, from the strip's top edge: counters, then buttons.
constexpr float kMargin = 16;
constexpr float kRowHeight = 104;
constexpr float kCountersTop = -kMargin;
constexpr float kButtonsTop = kCountersTop - kRowHeight - kMargin;
constexpr float kCounterText = 60;
constexpr float kCaptionTextSize = 30;
constexpr float kButtonText = 40;

constexpr engine::Color kBonusText{150, 226, 120, 255};

// A child whose top-left corner sits at (x, y) from the strip's top-left corner.
engine::Object& AtTopLeft(engine::Object& parent, const char* name, engine::Vec2 at,
                          engine::Vec2 size) {
  engine::Object& object = Child(parent, name);
  RectOf(object).Place({0, 1}, at, size);
  return object;
}

engine::ui::Label& AddText(engine::Object& parent, const char* name, engine::Vec2 at,
                           engine::Vec2 size, const char* text, float fontSize,
                           engine::Color color) {
  auto& label = AddLabel(AtTopLeft(parent, name, at, size), text, fontSize, color);
  label.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
  label.SetWrap(false);
  return label;
}

engine::ui::RectTransform& AddIcon(engine::Object& parent, const char* name, const char* art,
                                   engine::Vec2 at, float size) {
  engine::Object& object = AtTopLeft(parent, name, at, {size, size});
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(art);
  image.SetPreserveAspect(true);
  return RectOf(object);
}

engine::ui::Button& AddHudButton(engine::Object& parent, const char* name, const char* text,
                                 float x, float width) {
  auto& button = AddTextButton(parent, name, text, {0, 1}, {width, kRowHeight});
  RectOf(button.object()).SetAnchoredPosition({x, kButtonsTop});
  if (engine::Object* caption = button.object().FindChild("Label"))
    caption->GetComponent<engine::ui::Label>()->SetFontSize(kButtonText);
  return button;
}

game::HudCurrencyView& BuildCounters(engine::Object& strip, game::Game& battle) {
  engine::Object& counters = Child(strip, "Counters");
  RectOf(counters).Stretch();
  auto& view = counters.AddComponent<game::HudCurrencyView>();
  float iconTop = kCountersTop - 12;
  battle.goldTargetRect = &AddIcon(counters, "GoldIcon", UiArt::kGold, {kMargin + 8, iconTop}, 80);
  view.goldAmountValue = &AddText(counters, "GoldAmount", {120, iconTop}, {330, 80}, "0",
                                  kCounterText, UiColors::kTitleText);
  // Under the coin and the amount, above the buttons.
  view.goldIncreseLabel = &AddText(counters, "GoldBonus", {kMargin + 8, iconTop - 78}, {430, 30},
                                   "", kCaptionTextSize, kBonusText);
  battle.gemTargetRect = &AddIcon(counters, "GemIcon", UiArt::kGem, {470, iconTop}, 80);
  view.gemAmountValue = &AddText(counters, "GemAmount", {570, iconTop}, {190, 80}, "0",
                                 kCounterText, UiColors::kTitleText);
  // More gems, from the shop.
  auto& more = AddTextButton(counters, "GemShopButton", "+", {0, 1}, {80, 80});
  RectOf(more.object()).SetAnchoredPosition({762, iconTop});
  view.shopButton = &more;
  return view;
}

game::StageNumberView& BuildStageNumber(engine::Object& strip) {
  engine::Object& stage = AtTopLeft(strip, "Stage", {850, kCountersTop}, {214, kRowHeight});
  AddText(stage, "Caption", {0, 0}, {214, 38}, "STAGE", kCaptionTextSize, UiColors::kStatusText);
  auto& view = stage.AddComponent<game::StageNumberView>();
  view.stageValue =
      &AddText(stage, "Value", {0, -36}, {214, 68}, "0", kCounterText, UiColors::kTitleText);
  return view;
}

// A quiet bar with a caption; the loading screen above it shows the progress.
engine::Object& BuildLoadingBar(engine::Object& strip) {
  engine::Object& bar = Child(strip, "LoadingBar");
  RectOf(bar).Place({0.5f, 0.5f}, {0, 0}, {760, 64});
  bar.AddComponent<engine::ui::Image>().SetColor(UiColors::kBar);
  engine::Object& caption = Child(bar, "Caption");
  RectOf(caption).Stretch();
  AddLabel(caption, "Loading", kCaptionTextSize, UiColors::kStatusText)
      .SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  return bar;
}

engine::Object& BuildSpeedButton(engine::Object& strip, float x) {
  auto& button = AddHudButton(strip, "SpeedButton", "1\u00d7", x, 150);
  auto& speed = button.object().AddComponent<game::PlaySpeedButton>();
  speed.speedButton = &button;
  speed.speedLabel = button.object().FindChild("Label")->GetComponent<engine::ui::Label>();
  return button.object();
}

engine::Object& BuildSoundButton(engine::Object& strip, float x) {
  auto& button = AddHudButton(strip, "SoundButton", "", x, 150);
  engine::Object& icon = Child(button.object(), "Icon");
  RectOf(icon).Place({0.5f, 0.5f}, {0, 0}, {72, 72});
  auto& image = icon.AddComponent<engine::ui::Image>();
  image.SetPreserveAspect(true);
  auto& sound = button.object().AddComponent<game::SoundToggleButton>();
  sound.soundButton = &button;
  sound.icon = &image;
  sound.soundOnArt = kSoundOnArt;
  sound.soundOffArt = kSoundOffArt;
  return button.object();
}

void BuildStrip(engine::Object& band, game::Game& battle) {
  band.AddComponent<engine::ui::Image>().SetColor(UiColors::kHudStrip);
  auto& hud = band.AddComponent<game::HudController>();
  // The reference width, centred: on a wide window the HUD stays over the board.
  engine::Object& strip = Child(band, "Content");
  RectOf(strip).SetAnchors({0.5f, 0}, {0.5f, 1});
  RectOf(strip).SetPivot({0.5f, 1});
  RectOf(strip).SetSizeDelta({1080, 0});
  hud.currencyView = &BuildCounters(strip, battle);
  hud.stageNumberView = &BuildStageNumber(strip);
  hud.loadingBar = &RectOf(BuildLoadingBar(strip));
  // Left to right: the screens, then the battle's own controls at the right edge.
  hud.heroesButton = &AddHudButton(strip, "HeroesButton", "Heroes", kMargin, 230);
  hud.resetButton = &AddHudButton(strip, "ResetButton", "Reset", 262, 200);
  hud.shopButton = &AddHudButton(strip, "ShopButton", "Shop", 478, 200);
  hud.battleControls = {&BuildSpeedButton(strip, 748), &BuildSoundButton(strip, 914)};
}

}  // namespace

BattleScreenBands BuildHud(engine::Object& parent, game::Game& battle) {
  engine::Object& canvas = parent.CreateChild("BattleScreen");
  // Under the loading screen, which covers everything while the game starts.
  MakePortraitCanvas(canvas, -1);
  BattleScreenBands bands{&Child(canvas, "HudStrip"), &Child(canvas, "CardsRow")};
  BuildStrip(*bands.hudStrip, battle);

  auto& layout = canvas.AddComponent<game::BoardMarginsLayout>();
  layout.boardTop = BattleLayout::kBoardOrigin.y + BattleLayout::kBoardHeight;
  layout.boardBottom = BattleLayout::kBoardOrigin.y;
  layout.scaler = canvas.GetComponent<engine::ui::CanvasScaler>();
  layout.aboveBoard = &RectOf(*bands.hudStrip);
  layout.belowBoard = &RectOf(*bands.cardsRow);
  return bands;
}

}  // namespace tw::app
