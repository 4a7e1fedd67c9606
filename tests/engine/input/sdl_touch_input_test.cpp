// SDL's finger events through the program's pointer path: pushed on SDL's queue, polled and routed
// to a world, they are the board's touch phases and the UI's presses, clicks and drags, once
// each even with SDL's mouse copies in the queue; a second finger and the mouse playing a finger
// are no touch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/pointer_input.hpp"
#include "engine/input/touch_interaction.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace tw::engine {
namespace {

using Phase = TouchInteraction::TouchPhase;

// A touchscreen's device id as SDL would number it: anything but SDL_MOUSE_TOUCHID.
constexpr SDL_TouchID kPanel = 7;

// A UI element that lists the drags it is given, by screen x.
class FingerDragLog : public Component, public ui::DragHandler {
 public:
  void OnBeginDrag(const ui::PointerEventData& data) override { Log("begin", data); }
  void OnDrag(const ui::PointerEventData& data) override { Log("drag", data); }
  void OnEndDrag(const ui::PointerEventData& data) override { Log("end", data); }
  std::vector<std::string> events;

 private:
  void Log(const char* what, const ui::PointerEventData& data) {
    events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(data.position.x)));
  }
};

class SdlTouchInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Object& object = ui.world.CreateObject("Touch");
    touch = &object.AddComponent<TouchInteraction>();
    touch->OnTouch.Add([this](Phase phase, Vec2 at) { seen.emplace_back(phase, at); });
    ui.world.Step();  // Start subscribes
    ui.Layout();
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // A finger at (x, y) from 0 to 1 across the window, top-left first, as SDL reports one.
  static void PushFinger(uint32_t type, float x, float y, SDL_FingerID finger = 0,
                         SDL_TouchID device = kPanel) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // A mouse event at window units (x, y); `mouse` SDL_TOUCH_MOUSEID for SDL's copy of a finger.
  static void PushMouse(uint32_t type, int x, int y, uint32_t mouse, bool held = false) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.which = mouse;
      event.motion.x = x;
      event.motion.y = y;
      event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    } else {
      event.button.which = mouse;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = x;
      event.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // What SDL queues for a finger going down or up on a touchscreen: the mouse copy first.
  static void PushTouch(uint32_t type, float x, float y) {
    int px = static_cast<int>(x * kScreen.width);
    int py = static_cast<int>(y * kScreen.height);
    if (type == SDL_FINGERDOWN) {
      PushMouse(SDL_MOUSEMOTION, px, py, SDL_TOUCH_MOUSEID);
      PushMouse(SDL_MOUSEBUTTONDOWN, px, py, SDL_TOUCH_MOUSEID);
    } else if (type == SDL_FINGERUP) {
      PushMouse(SDL_MOUSEBUTTONUP, px, py, SDL_TOUCH_MOUSEID);
    } else {
      PushMouse(SDL_MOUSEMOTION, px, py, SDL_TOUCH_MOUSEID, true);
    }
    PushFinger(type, x, y);
  }
  // Polls the queue as the program's input phase does; how many events were routed.
  int Pump() {
    int routed = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (RouteSdlPointerEvent(&event, ui.world)) ++routed;
    return routed;
  }

  ui::Button& MakeButton(Vec2 centreOffset, std::vector<std::string>& clicks,
                         const std::string& name) {
    Object& object = ui.Element(name, {0.5f, 0.5f}, centreOffset, {200, 200});
    object.AddComponent<ui::Image>();
    auto& button = object.AddComponent<ui::Button>();
    button.onClick().Add([&clicks, name] { clicks.push_back(name); });
    ui.Layout();
    return button;
  }

  static constexpr PixelSize kScreen{1080, 1920};
  ui::testing::UiFixture ui{kScreen};
  TouchInteraction* touch = nullptr;
  std::vector<std::pair<Phase, Vec2>> seen;
};

TEST_F(SdlTouchInputTest, AFingerTapIsOneTouchAndOneClickAtItsPlaceOnTheScreen) {
  std::vector<std::string> clicks;
  MakeButton({0, 0}, clicks, "centre");
  // The screen's centre, and a quarter of the way up from its bottom-left corner.
  PushTouch(SDL_FINGERDOWN, 0.5f, 0.5f);
  PushTouch(SDL_FINGERUP, 0.5f, 0.5f);
  EXPECT_EQ(Pump(), 2) << "the mouse copies are not routed";
  EXPECT_EQ(clicks, std::vector<std::string>{"centre"});
  PushTouch(SDL_FINGERDOWN, 0.25f, 0.75f);
  Pump();
  PushTouch(SDL_FINGERUP, 0.25f, 0.75f);
  Pump();
  std::vector<std::pair<Phase, Vec2>> expected{{Phase::Down, {540, 960}},
                                               {Phase::Up, {540, 960}},
                                               {Phase::Down, {270, 480}},
                                               {Phase::Up, {270, 480}}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(clicks, std::vector<std::string>{"centre"}) << "the second tap is off the button";
}

TEST_F(SdlTouchInputTest, AFingerDragMovesTheTouchAndDragsTheElementUnderIt) {
  Object& card = ui.Element("Card", {0.5f, 0.5f}, {0, 0}, {200, 200});
  card.AddComponent<ui::Image>();
  auto& drags = card.AddComponent<FingerDragLog>();
  ui.Layout();
  PushTouch(SDL_FINGERDOWN, 0.5f, 0.5f);
  for (float x : {0.55f, 0.6f, 0.7f}) PushTouch(SDL_FINGERMOTION, x, 0.5f);
  PushTouch(SDL_FINGERUP, 0.7f, 0.5f);
  EXPECT_EQ(Pump(), 5);
  // 0.55 of 1080 is 594: past the drag threshold, so the first move begins the drag.
  EXPECT_EQ(drags.events,
            (std::vector<std::string>{"begin 594", "drag 594", "drag 648", "drag 756", "end 756"}));
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen.front(), (std::pair<Phase, Vec2>{Phase::Down, {540, 960}}));
  EXPECT_EQ(seen[3], (std::pair<Phase, Vec2>{Phase::Move, {756, 960}}));
  EXPECT_EQ(seen.back(), (std::pair<Phase, Vec2>{Phase::Up, {756, 960}}));
}

TEST_F(SdlTouchInputTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
  std::vector<std::string> clicks;
  MakeButton({0, 0}, clicks, "centre");
  MakeButton({0, -600}, clicks, "low");
  PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f, 1);
  PushFinger(SDL_FINGERDOWN, 0.5f, 0.8125f, 2);  // on "low"
  PushFinger(SDL_FINGERMOTION, 0.52f, 0.8125f, 2);
  PushFinger(SDL_FINGERUP, 0.52f, 0.8125f, 2);
  PushFinger(SDL_FINGERUP, 0.5f, 0.5f, 1);
  Pump();
  std::vector<std::pair<Phase, Vec2>> expected{{Phase::Down, {540, 960}}, {Phase::Up, {540, 960}}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(clicks, std::vector<std::string>{"centre"});
  // Once the first has lifted, the next finger down is the primary touch.
  PushFinger(SDL_FINGERDOWN, 0.5f, 0.8125f, 2);
  PushFinger(SDL_FINGERUP, 0.5f, 0.8125f, 2);
  Pump();
  EXPECT_EQ(clicks, (std::vector<std::string>{"centre", "low"}));
}

// On a phone SDL also reports the mouse as a finger of its own device: the mouse's own events
// are the press, so a click counts once.
TEST_F(SdlTouchInputTest, TheMousePlayingAFingerIsLeftToTheMouse) {
  std::vector<std::string> clicks;
  MakeButton({0, 0}, clicks, "centre");
  PushMouse(SDL_MOUSEBUTTONDOWN, 540, 960, 0);
  PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID);
  PushMouse(SDL_MOUSEBUTTONUP, 540, 960, 0);
  PushFinger(SDL_FINGERUP, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID);
  EXPECT_EQ(Pump(), 2);
  EXPECT_EQ(clicks, std::vector<std::string>{"centre"});
  EXPECT_EQ(seen.size(), 2u);
}

// Finger ids are 64-bit and any value: one that would read as the mouse's id when cut to an
// int stays a finger, so a hovering mouse does not move it.
TEST_F(SdlTouchInputTest, AFingerWhoseIdLooksLikeTheMouseIsStillAFinger) {
  PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f, 0xffffffff);
  PushMouse(SDL_MOUSEMOTION, 10, 10, 0);
  PushFinger(SDL_FINGERUP, 0.5f, 0.5f, 0xffffffff);
  Pump();
  std::vector<std::pair<Phase, Vec2>> expected{{Phase::Down, {540, 960}}, {Phase::Up, {540, 960}}};
  EXPECT_EQ(seen, expected);
}

TEST(SdlPointerRoutingTest, NothingIsRoutedToAWorldThatNothingDraws) {
  World world;
  SDL_Event finger{};
  finger.tfinger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = kPanel;
  EXPECT_FALSE(RouteSdlPointerEvent(&finger, world));
  ui::testing::UiFixture ui;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(RouteSdlPointerEvent(&key, ui.world));
  EXPECT_TRUE(RouteSdlPointerEvent(&finger, ui.world));
}

}  // namespace
}  // namespace tw::engine
