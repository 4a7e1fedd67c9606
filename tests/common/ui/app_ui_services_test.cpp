// The canvas aspect matcher and clickable links of rich-text labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/canvas_ratio_matcher.hpp"
#include "common/ui/open_hyperlinks.hpp"
#include "engine/application.hpp"
#include "engine/object.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/null_draw_backend.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

using engine::PixelSize;

// A screen and the scaler's expected match value for it: 0 follows the width, 1 the height.
struct AspectCase {
  PixelSize screen;
  float match;
};

class CanvasAspectMatcherTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(CanvasAspectMatcherTest, WiderThanTheReferenceMatchesHeightOtherwiseWidth) {
  engine::World world;
  engine::ui::UiSystem::Of(world).SetScreenSize(GetParam().screen);
  engine::Object& canvas = world.CreateObject("Canvas");
  auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
  // Half way is neither expected result, so the check passes only if the matcher wrote the value
  // itself.
  scaler.SetMatchWidthOrHeight(0.5f);
  // No frame is stepped before the check: the matcher has to act while it is being added, which is
  // why the screen size and the scaler come first.
  canvas.AddComponent<CanvasAspectMatcher>();
  EXPECT_EQ(scaler.matchWidthOrHeight(), GetParam().match);
}

// The reference ratio is 1080 / 1920 = 0.5625. 540 × 960 has the same ratio and gives 0, 1200 ×
// 1920 is 0.625 and gives 1, and 720 × 1920 is 0.375 and gives 0.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasAspectMatcherTest,
                         ::testing::Values(AspectCase{{1080, 1920}, 0},  // exactly the reference
                                           AspectCase{{540, 960}, 0}, AspectCase{{1200, 1920}, 1},
                                           AspectCase{{1920, 1080}, 1},
                                           AspectCase{{720, 1920}, 0}));

class OpenHyperlinksTest : public ::testing::Test {
 protected:
  OpenHyperlinksTest() {
    // Addresses are recorded here instead of being opened, so a test can compare the whole list.
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::Object& text = canvas.CreateChild("Terms");
    // The label covers the top 100 px of the 1920 px high screen. A tap at y = 1910 is 10 px below
    // the top edge, inside the first 25 px line.
    text.AddComponent<engine::ui::RectTransform>().Place({0, 1}, {0, 0}, {1080, 100});
    label = &text.AddComponent<engine::ui::Label>();
    label->SetFontSize(20);  // null backend: 10 px a character, lines 25 px tall
    label->SetText("Read the <link=https://example.test/terms>terms</link>.");
    links = &text.AddComponent<OpenHyperlinks>();
    world.Step();
  }
  // A click needs both phases, here at the same point.
  void Tap(engine::Vec2 at) {
    engine::ui::UiSystem::Of(world).HandlePointer({engine::PointerPhase::Down, at});
    engine::ui::UiSystem::Of(world).HandlePointer({engine::PointerPhase::Up, at});
  }

  engine::World world;
  engine::NullDrawBackend backend{{1080, 1920}};
  // Members are built in order, so the world and the backend must be declared above the presenter
  // that takes them.
  engine::FramePresenter presenter{world, backend};
  engine::ui::Label* label = nullptr;
  OpenHyperlinks* links = nullptr;
  std::vector<std::string> opened;
};

TEST_F(OpenHyperlinksTest, AClickOnALinkOpensItsAddress) {
  Tap({95, 1910});  // "Read the " is 90 px wide
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/terms"});
}

TEST_F(OpenHyperlinksTest, AClickOutsideEveryLinkOpensNothing) {
  // x = 20 falls in "Read", and x = 600 lies far right of the 15 visible characters, which end at
  // 150 px.
  Tap({20, 1910});
  Tap({600, 1910});
  EXPECT_TRUE(opened.empty());
}

TEST_F(OpenHyperlinksTest, LinkColoursAreSetPerCharacterAndGivenBack) {
  std::vector<int> asked;
  auto saved = links->SetLinkToColor(0, [&asked](int i, int v) {
    asked.push_back(i * 10 + v);
    return engine::Color{255, 0, 0, 255};
  });
  // Each entry is i * 10 + v, so the callback ran once for each of the five letters of "terms",
  // with v = 0 each time.
  EXPECT_EQ(asked, (std::vector<int>{0, 10, 20, 30, 40}));
  EXPECT_EQ(saved.size(), 5u);
  // The text has one link, so index 3 names none and there are no colours to give back.
  EXPECT_TRUE(links->SetLinkToColor(3, [](int, int) { return engine::Color{}; }).empty());
}

}  // namespace
}  // namespace tw::common
