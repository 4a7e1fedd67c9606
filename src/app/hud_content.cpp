// The HUD's layout in canvas units of the 1080-wide portrait reference: the counters, the lives
// and the stage number in the top row, the gold bonus and the stage's progress in a caption line
// under it, the buttons in the row under them, the loading bar across the middle until the game
// has started; and the victory banner over the board.
#include "app/hud_content.hpp"

#include "app/battle_content.hpp"
#include "app/ui_content.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/battle/game.hpp"
#include "game/ui/board_margins_layout.hpp"
#include "game/ui/hud/hud_controller.hpp"
#include "game/ui/hud/lives_view.hpp"
#include "game/ui/hud/pause_button.hpp"
#include "game/ui/hud/play_speed_button.hpp"
#include "game/ui/hud/sound_toggle_button.hpp"
#include "game/ui/hud/stage_progress_view.hpp"
#include "game/ui/hud/victory_banner.hpp"

namespace tw::app {
namespace {

using engine::ui::HorizontalAlign;
using engine::ui::VerticalAlign;

constexpr const char* kSoundOnArt = "art/ui/sound_on.svg";
constexpr const char* kSoundOffArt = "art/ui/sound_off.svg";
constexpr const char* kPauseArt = "art/ui/pause.svg";
constexpr const char* kResumeArt = "art/ui/play.svg";
constexpr const char* kHeartArt = "art/ui/heart.svg";

// The rows, from the strip's top edge: counters, then buttons.
constexpr float kMargin = 16;
constexpr float kRowHeight = 104;
constexpr float kCountersTop = -kMargin;
constexpr float kButtonsTop = kCountersTop - kRowHeight - kMargin;
constexpr float kCounterText = 52;
constexpr float kCounterIcon = 72;
constexpr float kCaptionTextSize = 30;
constexpr float kCaptionLineText = 32;
constexpr float kButtonText = 40;

constexpr float kBattleButtonWidth = 140;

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
  // An amount that outgrows its box stays on one line instead of breaking into a second one.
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
  battle.goldTargetRect =
      &AddIcon(counters, "GoldIcon", UiArt::kGold, {kMargin + 8, iconTop}, kCounterIcon);
  view.goldAmountValue = &AddText(counters, "GoldAmount", {104, iconTop}, {254, kCounterIcon}, "0",
                                  kCounterText, UiColors::kTitleText);
  // Under the coin and the amount, above the buttons.
  view.goldIncreseLabel = &AddText(counters, "GoldBonus", {kMargin + 8, iconTop - kCounterIcon - 2},
                                   {430, 34}, "", kCaptionLineText, kBonusText);
  battle.gemTargetRect = &AddIcon(counters, "GemIcon", UiArt::kGem, {368, iconTop}, kCounterIcon);
  view.gemAmountValue = &AddText(counters, "GemAmount", {448, iconTop}, {130, kCounterIcon}, "0",
                                 kCounterText, UiColors::kTitleText);
  // More gems, from the shop.
  auto& more = AddTextButton(counters, "GemShopButton", "+", {0, 1}, {kCounterIcon, kCounterIcon});
  RectOf(more.object()).SetAnchoredPosition({580, iconTop});
  view.shopButton = &more;
  return view;
}

// The heart and "lives/of", right of the gems.
game::LivesView& BuildLives(engine::Object& strip) {
  engine::Object& lives = Child(strip, "Lives");
  RectOf(lives).Stretch();
  auto& view = lives.AddComponent<game::LivesView>();
  float iconTop = kCountersTop - 12;
  engine::ui::RectTransform& heart =
      AddIcon(lives, "HeartIcon", kHeartArt, {670, iconTop}, kCounterIcon);
  heart.SetPivot({0.5f, 0.5f});  // the heart beats about its centre
  heart.SetAnchoredPosition({670 + kCounterIcon / 2, iconTop - kCounterIcon / 2});
  view.heartIcon = heart.object().GetComponent<engine::ui::Image>();
  view.livesValue = &AddText(lives, "LivesValue", {748, iconTop}, {160, kCounterIcon}, "0/0",
                             kCounterText, UiColors::kTitleText);
  return view;
}

// Right-aligned in the caption line, under the lives and the stage number.
game::StageProgressView& BuildStageProgress(engine::Object& strip) {
  auto& label = AddText(strip, "StageProgress", {508, kCountersTop - 12 - kCounterIcon - 2},
                        {556, 34}, "", kCaptionLineText, UiColors::kStatusText);
  label.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
  auto& view = label.object().AddComponent<game::StageProgressView>();
  view.progressValue = &label;
  return view;
}

game::StageNumberView& BuildStageNumber(engine::Object& strip) {
  engine::Object& stage = AtTopLeft(strip, "Stage", {922, kCountersTop}, {142, kRowHeight - 20});
  AddText(stage, "Caption", {0, 0}, {142, 34}, "STAGE", kCaptionTextSize, UiColors::kStatusText);
  auto& view = stage.AddComponent<game::StageNumberView>();
  view.stageValue =
      &AddText(stage, "Value", {0, -30}, {142, 56}, "0", kCounterText, UiColors::kTitleText);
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

// An icon on a button without a caption.
engine::ui::Image& AddButtonIcon(engine::ui::Button& button) {
  engine::Object& icon = Child(button.object(), "Icon");
  RectOf(icon).Place({0.5f, 0.5f}, {0, 0}, {72, 72});
  auto& image = icon.AddComponent<engine::ui::Image>();
  image.SetPreserveAspect(true);
  return image;
}

engine::Object& BuildPauseButton(engine::Object& strip, float x) {
  auto& button = AddHudButton(strip, "PauseButton", "", x, kBattleButtonWidth);
  auto& pause = button.object().AddComponent<game::PauseButton>();
  pause.pauseButton = &button;
  pause.icon = &AddButtonIcon(button);
  pause.pauseArt = kPauseArt;
  pause.resumeArt = kResumeArt;
  pause.icon->SetSprite(kPauseArt);
  return button.object();
}

engine::Object& BuildSpeedButton(engine::Object& strip, float x) {
  auto& button = AddHudButton(strip, "SpeedButton", "1\u00d7", x, kBattleButtonWidth);
  auto& speed = button.object().AddComponent<game::PlaySpeedButton>();
  speed.speedButton = &button;
  speed.speedLabel = button.object().FindChild("Label")->GetComponent<engine::ui::Label>();
  return button.object();
}

engine::Object& BuildSoundButton(engine::Object& strip, float x) {
  auto& button = AddHudButton(strip, "SoundButton", "", x, kBattleButtonWidth);
  auto& image = AddButtonIcon(button);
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
  engine::Object& lives = BuildLives(strip).object();
  engine::Object& progress = BuildStageProgress(strip).object();
  hud.loadingBar = &RectOf(BuildLoadingBar(strip));
  // Left to right: the screens, then the battle's own controls at the right edge.
  hud.heroesButton = &AddHudButton(strip, "HeroesButton", "Heroes", kMargin, 210);
  hud.resetButton = &AddHudButton(strip, "ResetButton", "Reset", 238, 180);
  hud.shopButton = &AddHudButton(strip, "ShopButton", "Shop", 430, 170);
  hud.battleControls = {&BuildPauseButton(strip, 616), &BuildSpeedButton(strip, 770),
                        &BuildSoundButton(strip, 924), &lives, &progress};
}

// Over the upper half of the board; the pointer passes through it to the board.
void BuildVictoryBanner(engine::Object& canvas) {
  engine::Object& root = Child(canvas, "VictoryBanner");
  RectOf(root).Stretch();
  auto& banner = root.AddComponent<game::VictoryBanner>();
  engine::Object& panel = Child(root, "Panel");
  RectOf(panel).Place({0.5f, 0.64f}, {0, 0}, {700, 250});
  auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  group.SetInteractable(false);
  auto& back = panel.AddComponent<engine::ui::Image>();
  back.SetSprite(UiArt::kPanel);
  back.SetSliced(UiArt::kPanelSlice);
  back.SetRaycastTarget(false);
  engine::Object& title = Child(panel, "Title");
  RectOf(title).Place({0.5f, 1}, {0, -22}, {640, 90});
  banner.titleLabel = &AddLabel(title, "", 64, UiColors::kPanelText);
  banner.titleLabel->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  // The gems it paid: "+3" beside a gem, centred together under the title.
  AddPicture(panel, "GemIcon", {0.5f, 0}, {-56, 30}, {76, 76}, UiArt::kGem);
  engine::Object& reward = Child(panel, "Reward");
  RectOf(reward).Place({0.5f, 0}, {56, 30}, {140, 76});
  banner.rewardLabel = &AddLabel(reward, "", 60, UiColors::kAccent);
  banner.rewardLabel->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
  banner.panel = &panel;
}

}  // namespace

BattleScreenBands BuildHud(engine::Object& parent, game::Game& battle) {
  engine::Object& canvas = parent.CreateChild("BattleScreen");
  // Under the loading screen, which covers everything while the game starts.
  MakePortraitCanvas(canvas, -1);
  BattleScreenBands bands{&Child(canvas, "HudStrip"), &Child(canvas, "CardsRow")};
  BuildStrip(*bands.hudStrip, battle);
  BuildVictoryBanner(canvas);

  auto& layout = canvas.AddComponent<game::BoardMarginsLayout>();
  layout.boardTop = BattleLayout::kBoardOrigin.y + BattleLayout::kBoardHeight;
  layout.boardBottom = BattleLayout::kBoardOrigin.y;
  layout.scaler = canvas.GetComponent<engine::ui::CanvasScaler>();
  layout.aboveBoard = &RectOf(*bands.hudStrip);
  layout.belowBoard = &RectOf(*bands.cardsRow);
  return bands;
}

}  // namespace tw::app
