// The primary touch as the board sees it: phases in order with the touch's position, presses
// on UI controls included, and the touch actions enabled with the component.
#include "engine/input/touch_interaction.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/touchscreen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace tw::engine {
namespace {

using Phase = TouchInteraction::TouchPhase;

class TouchInteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& object = ui.world.CreateObject("Touch");
    touch = &object.AddComponent<TouchInteraction>();
    // Records what the component raises, in order, so that tests can compare phases and positions
    // together.
    touch->OnTouch.Add([this](Phase phase, Vec2 at) { seen.emplace_back(phase, at); });
    ui.world.Step();  // Start subscribes
  }

  // Layout runs before each event so that elements a test has just added are in place when the
  // pointer arrives. pressed stays true by default even for Up, so in these tests it is the phase
  // that ends a touch.
  void Send(PointerPhase phase, Vec2 at, int pointer = 0, bool pressed = true) {
    ui.Layout();
    ui.ui().HandlePointer({phase, at, pointer, pressed});
  }

  ui::testing::UiFixture ui;
  // Owned by its object in the fixture's world; this is only a way to reach it.
  TouchInteraction* touch = nullptr;
  std::vector<std::pair<Phase, Vec2>> seen;
};

TEST_F(TouchInteractionTest, APressAndDragRaisesDownMovesAndUpWhereTheTouchIs) {
  Send(PointerPhase::Down, {100, 200});
  Send(PointerPhase::Move, {150, 220});
  Send(PointerPhase::Move, {300, 260});
  Send(PointerPhase::Up, {320, 270});
  std::vector<std::pair<Phase, Vec2>> expected{{Phase::Down, {100, 200}},
                                               {Phase::Move, {150, 220}},
                                               {Phase::Move, {300, 260}},
                                               {Phase::Up, {320, 270}}};
  EXPECT_EQ(seen, expected);
}

TEST_F(TouchInteractionTest, ACancelledTouchEndsWithUp) {
  Send(PointerPhase::Down, {10, 10});
  // A cancel must not leave the listener with a touch that never ends, so it is reported as Up.
  // Only the phase is checked here, not the position.
  Send(PointerPhase::Cancel, {12, 10});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back().first, Phase::Up);
}

TEST_F(TouchInteractionTest, AHoveringMouseIsNoTouch) {
  // Pointer -1 stands for the mouse. With no Down before them, neither the move nor the release
  // may start or end a touch.
  Send(PointerPhase::Move, {400, 400}, -1, false);
  Send(PointerPhase::Up, {400, 400}, -1, false);  // a release without a press
  EXPECT_TRUE(seen.empty());
}

TEST_F(TouchInteractionTest, OnlyTheFirstFingerDownIsThePrimaryTouch) {
  Send(PointerPhase::Down, {100, 100}, 1);
  // Finger 2 lands while finger 1 is still down, so its Down, Move and Up are all dropped. Of the
  // five events only finger 1's two are seen.
  Send(PointerPhase::Down, {500, 500}, 2);
  Send(PointerPhase::Move, {520, 520}, 2);
  Send(PointerPhase::Up, {520, 520}, 2);
  Send(PointerPhase::Up, {110, 100}, 1);
  std::vector<std::pair<Phase, Vec2>> expected{{Phase::Down, {100, 100}}, {Phase::Up, {110, 100}}};
  EXPECT_EQ(seen, expected);
}

// The board decides what a release over a control means, so it hears every press; the control
// still gets its click, after the touch has been seen.
TEST_F(TouchInteractionTest, APressOnAUiControlIsATouchAndStillAClick) {
  Object& object = ui.Element("Button", {0.5f, 0.5f}, {0, 0}, {200, 200});
  object.AddComponent<ui::Image>();
  std::vector<std::string> order;
  touch->OnTouch.Add([&order](Phase phase, Vec2) {
    if (phase == Phase::Up) order.push_back("touch up");
  });
  // Both handlers write to one list, which is what makes the order of touch and click visible.
  object.AddComponent<ui::Button>().onClick().Add([&order] { order.push_back("click"); });
  Send(PointerPhase::Down, {540, 960});
  // Released 5 units from the press, still within the button's 200 width, so it counts as a click.
  Send(PointerPhase::Up, {545, 960});
  EXPECT_EQ(order, (std::vector<std::string>{"touch up", "click"}));
  std::vector<std::pair<Phase, Vec2>> expected{{Phase::Down, {540, 960}}, {Phase::Up, {545, 960}}};
  EXPECT_EQ(seen, expected);
  // Pressed on the button and dragged off it: a touch from Down to Up, and no click.
  seen.clear();
  order.clear();
  Send(PointerPhase::Down, {540, 960});
  // The button reaches 100 units to each side of its centre, so 160 units to the right is well
  // outside it.
  Send(PointerPhase::Move, {700, 960});
  Send(PointerPhase::Up, {700, 960});
  expected = {{Phase::Down, {540, 960}}, {Phase::Move, {700, 960}}, {Phase::Up, {700, 960}}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(order, (std::vector<std::string>{"touch up"}));
}

// A panel has no click handler, unlike the button above, and the press must reach the listener all
// the same.
TEST_F(TouchInteractionTest, APressOnAPlainPanelIsATouch) {
  ui.Element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 400}).AddComponent<ui::Image>();
  Send(PointerPhase::Down, {540, 960});
  Send(PointerPhase::Up, {540, 960});
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TouchInteractionTest, ADisabledComponentRaisesNothingUntilEnabledAgain) {
  // Disabling the component must disable both of its actions, which the next two checks read
  // directly before any event is sent.
  touch->SetEnabled(false);
  EXPECT_FALSE(touch->TriggerInputAction.enabled());
  EXPECT_FALSE(touch->MoveInputAction.enabled());
  Send(PointerPhase::Down, {10, 10});
  Send(PointerPhase::Up, {10, 10});
  EXPECT_TRUE(seen.empty());
  // Works again at once, with no Step in between. The final count of 2 covers the second press
  // only, as the first was never recorded.
  touch->SetEnabled(true);
  EXPECT_TRUE(touch->TriggerInputAction.enabled());
  Send(PointerPhase::Down, {20, 20});
  Send(PointerPhase::Up, {20, 20});
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TouchInteractionTest, BeforeAnyTouchThePositionIsTheOrigin) {
  // The origin is also a place a touch can be, so pressed() is what tells an untouched screen from
  // a touch at (0, 0).
  EXPECT_FALSE(Touchscreen::Of(ui.world).pressed());
  EXPECT_EQ(Touchscreen::Of(ui.world).position(), (Vec2{0, 0}));
}

// Two actions on the same touchscreen, one of each control: removing one never removes the
// other's handler.
TEST(InputActionTest, DisablingOneActionLeavesTheOthersListening) {
  ui::testing::UiFixture ui;
  // press and otherPress listen to the same control, so a removal that went by control instead of
  // by handler would silence both.
  InputAction press(TouchControl::PrimaryPress), move(TouchControl::PrimaryPosition),
      otherPress(TouchControl::PrimaryPress);
  std::vector<std::string> fired;
  press.started.Add([&](const InputActionContext&) { fired.push_back("press"); });
  otherPress.started.Add([&](const InputActionContext&) { fired.push_back("other"); });
  // A release arrives as canceled. The position is logged to show that it is the release's own, 7,
  // and not the last move's 6.
  otherPress.canceled.Add([&](const InputActionContext& c) {
    fired.push_back("up at " + std::to_string(static_cast<int>(c.position.x)));
  });
  move.performed.Add([&](const InputActionContext&) { fired.push_back("move"); });
  move.Enable(ui.world);
  press.Enable(ui.world);
  otherPress.Enable(ui.world);
  // press was enabled between the other two, so its handler is taken out from the middle while its
  // neighbours stay.
  press.Disable();
  ui.ui().HandlePointer({PointerPhase::Down, {5, 5}, 0, true});
  ui.ui().HandlePointer({PointerPhase::Move, {6, 5}, 0, true});
  ui.ui().HandlePointer({PointerPhase::Up, {7, 5}, 0, false});
  // Down fires only "other", Move fires "move" and Up gives "up at 7". Down also sets a first
  // position, yet that does not count as a move.
  EXPECT_EQ(fired, (std::vector<std::string>{"other", "move", "up at 7"}));
}

}  // namespace
}  // namespace tw::engine
