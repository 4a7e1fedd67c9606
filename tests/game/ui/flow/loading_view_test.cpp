// The loading dots: each switch at its time, and the pattern going on where it stopped.
#include "game/ui/flow/loading_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::game {
namespace {

class LoadingViewTest : public ::testing::Test {
 protected:
  // A loading view with `count` hidden dots, created inactive so that the test sets it up first.
  void Make(int count, float delay) {
    engine::World::BuildScope scope(world);
    engine::Object& root = world.CreateObject("Loading");
    root.SetActive(false);
    view = &root.AddComponent<LoadingView>();
    view->delay = delay;
    for (int i = 0; i < count; ++i) {
      engine::Object& dot = root.CreateChild("Dot");
      dot.SetActive(false);
      view->dots.emplace_back(&dot.AddComponent<engine::ui::Image>());
    }
  }

  // "1" for a shown dot, "0" for a hidden one.
  std::string Pattern() const {
    std::string pattern;
    for (const auto& dot : view->dots) pattern += dot->object().activeSelf() ? '1' : '0';
    return pattern;
  }

  void RunSeconds(double seconds) {
    for (int64_t frame = 0; frame < static_cast<int64_t>(seconds * 60 + 0.5); ++frame) world.Step();
  }

  engine::World world;
  LoadingView* view = nullptr;
};

TEST_F(LoadingViewTest, ThreeDotsCycleThroughOneTwoThreeAndBack) {
  Make(3, 1);
  view->object().SetActive(true);
  std::vector<std::string> seen{Pattern()};
  for (int i = 0; i < 6; ++i) {
    RunSeconds(1);
    seen.push_back(Pattern());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"100", "110", "111", "011", "001", "000", "100"}));
}

// With four dots every dot is switched once a round of four delays.
TEST_F(LoadingViewTest, WithHalfASecondAndFourDotsEveryDotChangesOnceEveryTwoSeconds) {
  Make(4, 0.5f);
  view->object().SetActive(true);
  std::vector<std::vector<int>> changes(4);  // the frames at which each dot changed
  std::string before = Pattern();
  for (int frame = 1; frame <= 8 * 60; ++frame) {
    world.Step();
    std::string now = Pattern();
    for (size_t dot = 0; dot < 4; ++dot)
      if (now[dot] != before[dot]) changes[dot].push_back(frame);
    before = now;
  }
  for (size_t dot = 0; dot < 4; ++dot) {
    ASSERT_GE(changes[dot].size(), 3u) << "dot " << dot;
    for (size_t i = 1; i < changes[dot].size(); ++i)
      EXPECT_EQ(changes[dot][i] - changes[dot][i - 1], 120) << "dot " << dot << ", change " << i;
  }
}

TEST_F(LoadingViewTest, DisablingStopsThePatternAndEnablingGoesOnFromThere) {
  Make(3, 1);
  view->object().SetActive(true);
  RunSeconds(1);
  ASSERT_EQ(Pattern(), "110");
  view->object().SetActive(false);
  RunSeconds(5);
  EXPECT_EQ(Pattern(), "110");
  EXPECT_EQ(view->visibleDotsCount(), 2);
  view->object().SetActive(true);
  EXPECT_EQ(Pattern(), "111");
}

TEST_F(LoadingViewTest, WithoutDotsNothingRuns) {
  Make(0, 1);
  view->object().SetActive(true);
  RunSeconds(2);
  EXPECT_EQ(view->visibleDotsCount(), 0);
}

}  // namespace
}  // namespace tw::game
