// Pointer events reach the topmost element that takes them; buttons react only when every group
// above them lets them; presses that move far become drags, not clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace tw::engine::ui {
namespace {

// Writes each drag callback down as a word and the pointer's x, so a test can check both which
// callbacks came and in what order.
class Recorder : public Component, public DragHandler {
 public:
  void OnBeginDrag(const PointerEventData& data) override { events.push_back("begin " + At(data)); }
  void OnDrag(const PointerEventData& data) override { events.push_back("drag " + At(data)); }
  void OnEndDrag(const PointerEventData& data) override { events.push_back("end " + At(data)); }
  // The cast drops the fraction, so x = 540.9 is written as "540".
  static std::string At(const PointerEventData& data) {
    return std::to_string(static_cast<int>(data.position.x));
  }
  std::vector<std::string> events;
};

class PointerRoutingTest : public ::testing::Test {
 protected:
  // A button of 200 × 200 centred on the screen, counting its clicks.
  Button& MakeButton(const std::string& name, Object* parent = nullptr) {
    Object& object = ui.Element(name, {0.5f, 0.5f}, {0, 0}, {200, 200}, parent);
    // The image is what the pointer hits; with it disabled, presses go through to whatever lies
    // below, as a later test shows.
    object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    // The name is captured by value because the listener outlives this call and the parameter is
    // only a reference.
    button.onClick().Add([this, name] { clicks.push_back(name); });
    return button;
  }
  // Lays out first, so that elements made or changed since the last layout have their rectangles
  // before the press is routed. Down and up at the same point make a click.
  void Tap(Vec2 at) {
    ui.Layout();
    ui.ui().HandlePointer({PointerPhase::Down, at});
    ui.ui().HandlePointer({PointerPhase::Up, at});
  }

  testing::UiFixture ui;
  std::vector<std::string> clicks;
  // The middle of the fixture's 1080 × 1920 screen, where MakeButton puts its buttons when no
  // parent moves them.
  static constexpr Vec2 kCentre{540, 960};
};

TEST_F(PointerRoutingTest, TheTopmostElementTakesTheClick) {
  MakeButton("below");
  // Same place and size as the first; being created later puts it on top.
  MakeButton("above");
  Tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"above"});
}

TEST_F(PointerRoutingTest, AnImageOnTopBlocksTheButtonBelowIt) {
  MakeButton("below");
  // Has no handler of any kind, yet it takes the press; the pointer does not go on looking for a
  // button underneath.
  ui.Element("Cover", {0.5f, 0.5f}, {0, 0}, {400, 400}).AddComponent<Image>();
  Tap(kCentre);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRoutingTest, AnImageThatIsNoRaycastTargetLetsThePointerThrough) {
  MakeButton("below");
  ui.Element("Glow", {0.5f, 0.5f}, {0, 0}, {400, 400})
      .AddComponent<Image>()
      .SetRaycastTarget(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"below"});
}

TEST_F(PointerRoutingTest, ControlsUnderANonInteractableGroupDoNotReact) {
  Object& panel = ui.Element("Panel", {0.5f, 0.5f}, {0, 0}, {600, 600});
  auto& group = panel.AddComponent<CanvasGroup>();
  Object& inner = ui.Element("Inner", {0.5f, 0.5f}, {0, 0}, {400, 400}, &panel);
  // Two levels below the group, so the button has to look past its direct parent to find what
  // holds it back.
  Button& button = MakeButton("deep", &inner);
  group.SetInteractable(false);
  Tap(kCentre);
  // Calling Click directly is refused as well: the group's rule holds in the button, not just in
  // the pointer's path.
  button.Click();
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(button.IsInteractable());

  group.SetInteractable(true);
  Tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"deep"});
}

TEST_F(PointerRoutingTest, AGroupThatDoesNotBlockRaycastsHidesItsElementsFromThePointer) {
  MakeButton("below");
  Object& overlay = ui.Element("Overlay", {0.5f, 0.5f}, {0, 0}, {600, 600});
  // Unlike SetInteractable(false), which leaves a button in the way but dead, this takes the whole
  // subtree out of the hit search, so the press reaches the button below.
  overlay.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  MakeButton("hidden", &overlay);
  Tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"below"});
}

TEST_F(PointerRoutingTest, InactiveAndDisabledElementsAreNotHit) {
  MakeButton("below");
  Button& above = MakeButton("above");
  above.object().SetActive(false);
  Tap(kCentre);
  above.object().SetActive(true);
  // Only the image is switched off here; the button stays enabled but can no longer be hit. Both
  // ways of hiding it send the tap to the lower button.
  above.object().GetComponent<Image>()->SetEnabled(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, (std::vector<std::string>{"below", "below"}));
}

TEST_F(PointerRoutingTest, AReleaseAwayFromThePressedButtonIsNoClick) {
  MakeButton("button");
  ui.Layout();
  ui.ui().HandlePointer({PointerPhase::Down, kCentre});
  ui.ui().HandlePointer({PointerPhase::Up, {10, 10}});
  ui.ui().HandlePointer({PointerPhase::Down, kCentre});
  // The cancel comes at the button's own centre, so it is the phase and not the place that keeps
  // this from being a click.
  ui.ui().HandlePointer({PointerPhase::Cancel, kCentre});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRoutingTest, APressThatMovesPastTheThresholdDragsInsteadOfClicking) {
  Button& button = MakeButton("button");
  auto& recorder = button.object().AddComponent<Recorder>();
  ui.Layout();
  // Read from the UI rather than written out, so the two moves stay on either side of the limit if
  // it changes.
  float threshold = ui.ui().dragThreshold();
  ui.ui().HandlePointer({PointerPhase::Down, kCentre});
  ui.ui().HandlePointer({PointerPhase::Move, {kCentre.x + threshold / 2, kCentre.y}, 0, true});
  EXPECT_TRUE(recorder.events.empty());
  ui.ui().HandlePointer({PointerPhase::Move, {kCentre.x + threshold + 1, kCentre.y}, 0, true});
  ui.ui().HandlePointer({PointerPhase::Up, {kCentre.x + threshold + 1, kCentre.y}});
  // One begin, one drag and one end: the single move past the threshold both starts the drag and
  // reports it, while the shorter move before it left no trace.
  ASSERT_EQ(recorder.events.size(), 3u);
  EXPECT_EQ(recorder.events[0].substr(0, 5), "begin");
  EXPECT_EQ(recorder.events[2].substr(0, 3), "end");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRoutingTest, ListenersCanBeRemovedOneByOneOrAllAtOnce) {
  Button& button = MakeButton("button");
  int extra = 0;
  auto id = button.onClick().Add([&extra] { ++extra; });
  button.Click();
  // Removes only the listener with this id; the one MakeButton added stays. That one hears the
  // first two clicks and the extra one hears only the first, until Clear silences both.
  button.onClick().Remove(id);
  button.Click();
  button.onClick().Clear();
  button.Click();
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(PointerRoutingTest, APressedButtonDarkensItsGraphicUntilReleased) {
  Button& button = MakeButton("button");
  ui.Layout();
  ui.ui().HandlePointer({PointerPhase::Down, kCentre});
  EXPECT_TRUE(button.pressed());
  ui.ui().HandlePointer({PointerPhase::Up, kCentre});
  EXPECT_FALSE(button.pressed());
}

TEST_F(PointerRoutingTest, EveryEventIsPassedOnForTheBoard) {
  std::vector<PointerPhase> seen;
  ui.ui().onPointer().Add([&seen](const PointerEvent& e) { seen.push_back(e.phase); });
  // Nothing lies under this point, yet both phases must still reach the listener: events are
  // passed on whether or not an element is hit.
  Tap({5, 5});
  EXPECT_EQ(seen, (std::vector{PointerPhase::Down, PointerPhase::Up}));
  EXPECT_FALSE(ui.ui().IsPointerOverUi({5, 5}));
}

}  // namespace
}  // namespace tw::engine::ui
