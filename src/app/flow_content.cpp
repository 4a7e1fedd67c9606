// Layouts of the flow popups at the 1080 × 1920 reference size: the house message panel, with
// the start failure's reason in its own wrapped line and two buttons where a choice is asked.
#include "app/flow_content.hpp"

#include "app/ui_content.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/flow/failed_game_view.hpp"
#include "game/ui/flow/game_start_failed_popup.hpp"
#include "game/ui/flow/loading_view.hpp"
#include "game/ui/flow/reset_confirm_view.hpp"
#include "game/ui/flow/test_popup.hpp"

namespace tw::app {
namespace {

constexpr engine::Vec2 kSideButtonSize{360, 140};

// A button of a pair, centred at `x` of the panel's width, `bottom` above its lower edge.
void PlaceSideButton(engine::ui::Button& button, float x, float bottom = 70) {
  auto& rect = *button.object().GetComponent<engine::ui::RectTransform>();
  rect.Place({x, 0}, {0, bottom}, kSideButtonSize);
  rect.SetPivot({0.5f, 0});
}

// Moves a message popup's button to the left, for a second one on the right.
void ShiftLeft(engine::ui::Button& button) { PlaceSideButton(button, 0.28f); }

engine::ui::Button& AddRightButton(engine::Object& root, const char* text) {
  auto& button = AddTextButton(root, "SecondButton", text, {0.72f, 0}, kSideButtonSize);
  PlaceSideButton(button, 0.72f);
  return button;
}

void BuildFailedGameView(engine::Object& root) {
  MessagePopup parts = BuildMessagePopup(
      root, "Could not start", nullptr,
      "The game could not load what it needs. Check the connection and start it again.",
      "Quit");
  // Without an icon the message moves up; the reason, smaller, goes under it: what a player can
  // pass on.
  parts.body->object().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, -220});
  engine::Object& reason = Child(root, "Reason");
  reason.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -500}, {760, 300});
  auto& view = root.AddComponent<game::FailedGameView>();
  view.reasonLabel = &AddLabel(reason, "", 34, UiColors::kAccent);
  view.quitButton = parts.button;
}

void BuildResetConfirmView(engine::Object& root) {
  MessagePopup parts =
      BuildMessagePopup(root, "Start over?", "art/ui/star.svg",
                        "Back to the first stage, with your gems and hero items. Every stage you "
                        "reached raises your gold drops.",
                        "Reset");
  ShiftLeft(*parts.button);
  auto& view = root.AddComponent<game::ResetConfirmView>();
  view.yesButton = parts.button;
  view.CloseButtons.emplace_back(&AddRightButton(root, "Cancel"));
}

void BuildGameStartFailedPopup(engine::Object& root) {
  MessagePopup parts = BuildMessagePopup(root, "Something went wrong", nullptr,
                                         "The game has to close. Start it again to play.", "Quit");
  root.AddComponent<game::GameStartFailedPopup>().restartButton = parts.button;
}

void BuildTestPopup(engine::Object& root) {
  MessagePopup parts = BuildMessagePopup(root, "Test", nullptr,
                                         "Buttons for trying the services by hand; each logs "
                                         "what happened.",
                                         "Video");
  ShiftLeft(*parts.button);
  auto& view = root.AddComponent<game::TestPopup>();
  view.videoButton = parts.button;
  view.notificationButton = &AddRightButton(root, "Notify");
  auto& close = AddTextButton(root, "Close", "Close", {0.5f, 0}, kSideButtonSize);
  PlaceSideButton(close, 0.5f, 250);
  view.CloseButtons.emplace_back(&close);
}

}  // namespace

void RegisterFlowTemplates(engine::World& world) {
  world.templates().Register<game::FailedGameView>(kFailedGameViewTemplate, BuildFailedGameView);
  world.templates().Register<game::ResetConfirmView>(kResetConfirmViewTemplate,
                                                     BuildResetConfirmView);
  world.templates().Register<game::GameStartFailedPopup>(kGameStartFailedPopupTemplate,
                                                         BuildGameStartFailedPopup);
  world.templates().Register<game::TestPopup>(kTestPopupTemplate, BuildTestPopup);
}

void AddLoadingDots(engine::Object& screen) {
  engine::Object& row = Child(screen, "Dots");
  row.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.47f}, {0, 0}, {240, 40});
  auto& view = row.AddComponent<game::LoadingView>();
  view.delay = 0.5f;
  for (int i = 0; i < 3; ++i) {
    engine::Object& dot = Child(row, "Dot");
    dot.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f},
                                                         {static_cast<float>(i - 1) * 70, 0},
                                                         {36, 36});
    auto& image = dot.AddComponent<engine::ui::Image>();
    image.SetSprite("art/ui/dot.svg");
    image.SetPreserveAspect(true);
    dot.SetActive(false);
    view.dots.emplace_back(&image);
  }
}

}  // namespace tw::app
