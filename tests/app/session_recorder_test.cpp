// What a recording keeps of a finger on a 540 × 960 window: its tap as a touch, its drag as a
// drag, in window pixels; a second finger and SDL's copies (the finger as the mouse, the mouse as
// a finger) are not kept, as the game does not take them either.
#include "app/session_recorder.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/window.hpp"
#include "support/json_text.hpp"
#include "support/scratch_dir.hpp"

namespace tw::app {
namespace {

constexpr SDL_TouchID kRecordedPanel = 3;

class SessionRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = engine::Window::Open({.title = "recorder", .hidden = true}, error);
    ASSERT_NE(window, nullptr) << error;
  }

  SDL_Event Finger(uint32_t type, float x, float y, SDL_FingerID finger = 0,
                   SDL_TouchID device = kRecordedPanel) const {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.windowID = window->id();
    return event;
  }
  SDL_Event MouseCopy(uint32_t type, int x, int y) const {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = window->id();
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  // The recorded input, frame by frame: each list is what one frame observes, the frames 1/60 s
  // apart from t = 1/60.
  std::vector<nlohmann::ordered_json> Record(const std::vector<std::vector<SDL_Event>>& frames) {
    auto file = dir.path() / "recorded.json";
    SessionRecorder recorder(file, [] { return std::string("h"); });
    double clock = 0;
    for (const auto& frame : frames) {
      clock += 1.0 / 60;
      recorder.BeginFrame(clock);
      for (const SDL_Event& event : frame) recorder.Observe(event);
    }
    std::string error;
    EXPECT_TRUE(recorder.Write(error)) << error;
    std::vector<nlohmann::ordered_json> input;
    for (const auto& event : test_support::ReadJsonFile(file))
      if (!event.contains("hash")) input.push_back(event);
    return input;
  }

  platform::testing::ScratchDir dir;
  std::unique_ptr<engine::Window> window;
};

TEST_F(SessionRecorderTest, AFingerTapIsATouchAtItsWindowPixel) {
  // A quarter across and half down the window; SDL's mouse copies come first, as it queues them.
  auto input =
      Record({{MouseCopy(SDL_MOUSEBUTTONDOWN, 135, 480), Finger(SDL_FINGERDOWN, 0.25f, 0.5f)},
              {MouseCopy(SDL_MOUSEBUTTONUP, 135, 480), Finger(SDL_FINGERUP, 0.25f, 0.5f)}});
  ASSERT_EQ(input.size(), 1u);
  EXPECT_EQ(input[0]["touch"], nlohmann::json::parse("[135, 480]")) << input[0].dump();
  EXPECT_NEAR(input[0]["t"].get<double>(), 1.0 / 60, 1e-9);
}

TEST_F(SessionRecorderTest, AFingerDragIsADragThroughItsPlaces) {
  std::vector<std::vector<SDL_Event>> frames{{Finger(SDL_FINGERDOWN, 0.5f, 0.5f)}};
  for (int step = 1; step <= 12; ++step)
    frames.push_back({Finger(SDL_FINGERMOTION, 0.5f, 0.5f - 0.025f * static_cast<float>(step))});
  frames.push_back({Finger(SDL_FINGERUP, 0.5f, 0.2f)});
  auto input = Record(frames);
  ASSERT_EQ(input.size(), 1u);
  // Every sixth frame's place from the press, and the release.
  EXPECT_EQ(input[0]["drag"], nlohmann::json::parse("[[270, 480], [270, 336], [270, 192]]"))
      << input[0].dump();
}

TEST_F(SessionRecorderTest, ASecondFingerAndTheMousePlayingAFingerAreNotKept) {
  auto input =
      Record({{Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2)},
              {Finger(SDL_FINGERUP, 0.9f, 0.9f, 2), Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)},
              {Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 0, SDL_MOUSE_TOUCHID)},
              {Finger(SDL_FINGERUP, 0.1f, 0.1f, 0, SDL_MOUSE_TOUCHID)}});
  ASSERT_EQ(input.size(), 1u);
  EXPECT_EQ(input[0]["touch"], nlohmann::json::parse("[270, 480]")) << input[0].dump();
}

}  // namespace
}  // namespace tw::app
