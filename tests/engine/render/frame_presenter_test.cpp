// The Present phase with the recording null backend: what a frame drew is executed once, in
// draw order, presented, and gone from the next frame.
#include "engine/render/frame_presenter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/null_draw_backend.hpp"
#include "engine/render/test_colors.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

using testing::kGrey;
using testing::kRed;

// Steps a world whose presenter hands its draw list to a backend that records commands instead of
// drawing them, then inspects the recording. Hooks and components add to the presenter's list
// during the step; the Present phase executes and presents it, and leaves it empty. The fixture
// shares one world, backend and presenter among the checks of a test, and a last test exercises
// the recording backend alone.
class FramePresenterTest : public ::testing::Test {
 protected:
  World world;
  NullDrawBackend backend;
  // Declared last because it is built from the two members above; it is also destroyed first,
  // while both still exist.
  FramePresenter presenter{world, backend};
};

std::vector<DrawKind> Kinds(const std::vector<RecordedCommand>& frame) {
  std::vector<DrawKind> kinds;
  for (const RecordedCommand& c : frame) kinds.push_back(c.command.kind);
  return kinds;
}

TEST_F(FramePresenterTest, EachFrameIsExecutedOncePresentedAndForgotten) {
  int frame = 0;
  world.AddPhaseHook(FramePhase::Render, [&] {
    presenter.list().Clear(kGrey);
    // Only the first frame adds the rectangle, so a list that was not emptied would show it again
    // in the second frame.
    if (frame++ == 0) presenter.list().FillRect({0, 0, 10, 10}, kRed);
  });
  world.Step();
  EXPECT_EQ(backend.executed(), 1);
  EXPECT_EQ(backend.presented(), 1);
  EXPECT_EQ(Kinds(backend.lastFrame()), (std::vector{DrawKind::Clear, DrawKind::FillRect}));
  EXPECT_TRUE(presenter.list().empty());

  world.Step();
  EXPECT_EQ(backend.executed(), 2);
  EXPECT_EQ(backend.presented(), 2);
  EXPECT_EQ(Kinds(backend.lastFrame()), std::vector{DrawKind::Clear});
}

// Draws from its Update, before the Render phase.
class Marker : public Component {
 public:
  FramePresenter* presenter = nullptr;
  void Update() override { presenter->list().Text(FontId{1}, "from update", {1, 2}, kRed); }
};

TEST_F(FramePresenterTest, ComponentsAndRenderHooksDrawIntoTheSameFrameInDrawOrder) {
  // The pointer is set before the first Step because Update uses it without a null check.
  world.CreateObject("marker").AddComponent<Marker>().presenter = &presenter;
  world.AddPhaseHook(FramePhase::Render, [&] {
    presenter.list().FillRect({0, 0, 5, 5}, kRed, {-1, 0});
    // The calls arrive as text, rectangle, clear and are recorded as clear, rectangle, text: the
    // clear goes first even below layer {-1, 0}, and that layer puts the rectangle under the text.
    presenter.list().Clear(kGrey);
  });
  world.Step();
  const auto& frame = backend.lastFrame();
  ASSERT_EQ(Kinds(frame), (std::vector{DrawKind::Clear, DrawKind::FillRect, DrawKind::Text}));
  EXPECT_EQ(frame[2].text, "from update");
  EXPECT_EQ(frame[2].command.font, FontId{1});
}

TEST_F(FramePresenterTest, PresentRunsAfterTheRenderPhase) {
  std::vector<const char*> phases;
  // Hooks are registered in the reverse of the expected order, so the result can only come from
  // the phases, not from registration.
  world.AddPhaseHook(FramePhase::Present, [&] { phases.push_back("present"); });
  world.AddPhaseHook(FramePhase::Render, [&] { phases.push_back("render"); });
  world.AddPhaseHook(FramePhase::UI, [&] { phases.push_back("ui"); });
  world.AddPhaseHook(FramePhase::Input, [&] { phases.push_back("input"); });
  world.Step();
  EXPECT_EQ(phases, (std::vector<const char*>{"input", "ui", "render", "present"}));
}

TEST_F(FramePresenterTest, ABackendWithoutPixelsLeavesNoLastFrameAndSaysWhy) {
  presenter.SetKeepLastFrame(true);
  world.Step();
  EXPECT_TRUE(presenter.lastFrame().empty());
  EXPECT_EQ(presenter.lastFrameError(), "the null backend keeps no pixels");
}

TEST_F(FramePresenterTest, ThePresenterLeavesTheFrameWhenDestroyed) {
  auto second = std::make_unique<NullDrawBackend>();
  // A second presenter on the same world, with its own backend, which is declared first so that it
  // outlives the presenter using it.
  auto extra = std::make_unique<FramePresenter>(world, *second);
  world.Step();
  EXPECT_EQ(second->executed(), 1);
  extra.reset();
  world.Step();
  EXPECT_EQ(second->executed(), 1);
  // The fixture's presenter ran in both steps, so the other count stayed at 1 because its
  // presenter had gone, not because the phase was skipped.
  EXPECT_EQ(backend.executed(), 2);
}

TEST(NullDrawBackend, FontsCountUpAndAreRemembered) {
  NullDrawBackend backend({320, 200});
  std::string error;
  EXPECT_EQ(backend.LoadFont("a.ttf", 12, error), FontId{1});
  EXPECT_EQ(backend.LoadFont("b.ttf", 30, error), FontId{2});
  ASSERT_EQ(backend.fonts().size(), 2u);
  EXPECT_EQ(backend.fonts()[1].path, "b.ttf");
  EXPECT_EQ(backend.fonts()[1].pointSize, 30);
  EXPECT_EQ(backend.outputSize(), (PixelSize{320, 200}));
}

}  // namespace
}  // namespace tw::engine
