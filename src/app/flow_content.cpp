// Layouts of the flow popups and test screens at the 1080 × 1920 reference size: the house message
// panel, with the start failure's reason in its own wrapped line and two buttons where a choice is
// asked.
#include "app/flow_content.hpp"

#include "app/ui_content.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "game/ui/flow/failed_game_view.hpp"
#include "game/ui/flow/game_start_failed_popup.hpp"
#include "game/ui/flow/loading_view.hpp"
#include "game/ui/flow/reset_confirm_view.hpp"
#include "game/ui/flow/test_list_views.hpp"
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

// The two buttons of a message popup that asks for a choice.
struct ChoicePopup {
  engine::ui::Button* left = nullptr;
  engine::ui::Button* right = nullptr;
};

// A message popup whose one button moves left, for a second one on the right.
ChoicePopup BuildChoicePopup(engine::Object& root, const char* title, const char* icon,
                             const char* body, const char* leftText, const char* rightText) {
  MessagePopup parts = BuildMessagePopup(root, title, icon, body, leftText);
  PlaceSideButton(*parts.button, 0.28f);
  auto& right = AddTextButton(root, "SecondButton", rightText, {0.72f, 0}, kSideButtonSize);
  PlaceSideButton(right, 0.72f);
  return {parts.button, &right};
}

void BuildFailedGameView(engine::Object& root) {
  MessagePopup parts = BuildMessagePopup(
      root, "Could not start", nullptr,
      "The game could not load what it needs. Check the connection and start it again.", "Quit");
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
  ChoicePopup parts =
      BuildChoicePopup(root, "Start over?", UiArt::kStar,
                       "Back to the first stage, with your gems and hero items. Every stage you "
                       "reached raises your gold drops.",
                       "Reset", "Cancel");
  auto& view = root.AddComponent<game::ResetConfirmView>();
  view.yesButton = parts.left;
  view.CloseButtons.emplace_back(parts.right);
}

void BuildGameStartFailedPopup(engine::Object& root) {
  MessagePopup parts = BuildMessagePopup(root, "Something went wrong", nullptr,
                                         "The game has to close. Start it again to play.", "Quit");
  root.AddComponent<game::GameStartFailedPopup>().restartButton = parts.button;
}

void BuildTestPopup(engine::Object& root) {
  ChoicePopup parts = BuildChoicePopup(
      root, "Test", nullptr, "Buttons for trying the services by hand; each logs what happened.",
      "Video", "Notify");
  auto& view = root.AddComponent<game::TestPopup>();
  view.videoButton = parts.left;
  view.notificationButton = parts.right;
  auto& close = AddTextButton(root, "Close", "Close", {0.5f, 0}, kSideButtonSize);
  PlaceSideButton(close, 0.5f, 250);
  view.CloseButtons.emplace_back(&close);
}

// A numbered cell of a test list: the house button with its item's number.
engine::ui::ScrollListCell& MakeTestListCell(engine::Object& parent, game::TestListView& view,
                                             engine::Vec2 size) {
  engine::ui::Button& button = AddTextButton(parent, "Cell", "", {0.5f, 0.5f}, size);
  auto& cell = button.object().AddComponent<game::TestListCell>();
  cell.label = button.object().FindChild("Label")->GetComponent<engine::ui::Label>();
  cell.selected = [&view](int index) { view.SelectCell(index); };
  return cell;
}

// The popup panel with a title, a masked scroll list of 30 numbered cells, and a close button.
void BuildTestListView(engine::Object& root, game::TestListView& view, const char* title,
                       engine::ui::ScrollAxis axis, engine::Vec2 listSize, float cellSize) {
  MessagePopup parts = BuildMessagePopup(root, title, nullptr, "", "Close");
  view.CloseButtons.emplace_back(parts.button);
  engine::Object& listObject = Child(root, "List");
  listObject.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 20}, listSize);
  listObject.AddComponent<engine::ui::RectMask>();
  auto& list = listObject.AddComponent<engine::ui::ScrollList>();
  list.SetAxis(axis);
  list.SetCellSize(cellSize);
  list.SetSpacing(16);
  // Across the list, the cells leave a margin on both sides.
  engine::Vec2 cell = axis == engine::ui::ScrollAxis::Vertical
                          ? engine::Vec2{listSize.x - 40, cellSize}
                          : engine::Vec2{cellSize, listSize.y - 40};
  list.SetCellFactory([&view, cell](engine::Object& parent) -> engine::ui::ScrollListCell& {
    return MakeTestListCell(parent, view, cell);
  });
  list.SetItemCount(30);
  view.list = &list;
}

void BuildHeroTestView(engine::Object& root) {
  auto& view = root.AddComponent<game::HeroTestView>();
  BuildTestListView(root, view, "Hero list", engine::ui::ScrollAxis::Vertical, {600, 560}, 120);
}

void BuildTestCardsView(engine::Object& root) {
  auto& view = root.AddComponent<game::TestCardsView>();
  BuildTestListView(root, view, "Card list", engine::ui::ScrollAxis::Horizontal, {760, 300}, 220);
}

}  // namespace

void RegisterFlowTemplates(engine::World& world) {
  world.templates().Register<game::FailedGameView>(kFailedGameViewTemplate, BuildFailedGameView);
  world.templates().Register<game::ResetConfirmView>(kResetConfirmViewTemplate,
                                                     BuildResetConfirmView);
  world.templates().Register<game::GameStartFailedPopup>(kGameStartFailedPopupTemplate,
                                                         BuildGameStartFailedPopup);
  world.templates().Register<game::TestPopup>(kTestPopupTemplate, BuildTestPopup);
  world.templates().Register<game::HeroTestView>(kHeroTestViewTemplate, BuildHeroTestView);
  world.templates().Register<game::TestCardsView>(kTestCardsViewTemplate, BuildTestCardsView);
}

void AddLoadingDots(engine::Object& screen) {
  engine::Object& row = Child(screen, "Dots");
  row.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.47f}, {0, 0}, {240, 40});
  auto& view = row.AddComponent<game::LoadingView>();
  view.delay = 0.5f;
  for (int i = 0; i < 3; ++i) {
    engine::Object& dot = Child(row, "Dot");
    dot.GetComponent<engine::ui::RectTransform>()->Place(
        {0.5f, 0.5f}, {static_cast<float>(i - 1) * 70, 0}, {36, 36});
    auto& image = dot.AddComponent<engine::ui::Image>();
    image.SetSprite("art/ui/dot.svg");
    image.SetPreserveAspect(true);
    dot.SetActive(false);
    view.dots.emplace_back(&image);
  }
}

}  // namespace tw::app
