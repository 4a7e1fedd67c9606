// The commands a full-output opaque fill hides: what counts as covering, and the clip carried
// over the skipped commands.
#include "engine/render/draw_occlusion.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/test_colors.hpp"

namespace tw::engine {
namespace {

using testing::kBackground;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

// Builds short draw lists and checks which of their commands FindVisibleCommands leaves to draw on
// a 64 by 48 output. One table of cases goes through a single loop comparing start index, covering
// flag and clip; a second test takes a clip that has to survive the skipped commands. Indices
// count the list as commands() returns it, in draw order, which can differ from the order of the
// calls.
constexpr PixelSize kOutput{64, 48};

struct OcclusionCase {
  std::string name;
  std::function<void(DrawList&)> fill;
  // Index in draw order of the first command still to draw. It is 0 both when nothing covers and
  // when command 0 covers, so only covering tells the two apart.
  size_t first;
  bool covering;
};

TEST(DrawOcclusionTest, TheLastCommandCoveringTheOutputIsTheFirstDrawn) {
  const OcclusionCase cases[] = {
      {"nothing covers",
       [](DrawList& l) {
         l.FillRect({1, 1, 10, 10}, kRed);
       },
       0, false},
      {"a clear",
       [](DrawList& l) {
         l.FillRect({1, 1, 10, 10}, kRed, {0, 0});
         // Added second yet expected at index 0: the clear sorts ahead of the fill, so it hides
         // nothing here.
         l.Clear(kBackground);
       },
       0, true},
      {"a full opaque fill over the clear",
       [](DrawList& l) {
         l.Clear(kBackground);
         l.FillRect({1, 1, 10, 10}, kRed);
         l.FillRect({0, 0, 64, 48}, kGreen);
         l.FillRect({2, 2, 4, 4}, kBlue);
       },
       2, true},
      {"a fill beyond the edges",
       [](DrawList& l) {
         l.Clear(kBackground);
         l.FillRect({-5, -5, 80, 60}, kGreen);
       },
       1, true},
      {"the later of two",
       [](DrawList& l) {
         l.FillRect({0, 0, 64, 48}, kGreen);
         l.FillRect({0, 0, 64, 48}, kRed);
       },
       1, true},
      {"a translucent fill",
       [](DrawList& l) {
         l.Clear(kBackground);
         l.FillRect({0, 0, 64, 48}, {0, 255, 0, 254});
       },
       0, true},
      {"a fill a fraction short of the right edge",
       [](DrawList& l) {
         l.Clear(kBackground);
         l.FillRect({0, 0, 63.9f, 48}, kGreen);
       },
       0, true},
      {"a fill short of the top",
       [](DrawList& l) {
         l.Clear(kBackground);
         l.FillRect({0, 0.5f, 64, 48}, kGreen);
       },
       0, true},
      {"a full fill inside a smaller clip",
       [](DrawList& l) {
         l.Clear(kBackground);
         l.Clip(Rect{0, 0, 32, 48});
         l.FillRect({0, 0, 64, 48}, kGreen);
       },
       0, true},
      {"a full fill after the clip is lifted",
       [](DrawList& l) {
         l.Clear(kBackground);
         l.Clip(Rect{0, 0, 32, 48});
         l.FillRect({1, 1, 4, 4}, kRed);
         l.Clip(std::nullopt);
         // The clear, the clip, the small fill and the lifting of the clip are commands 0 to 3, so
         // this fill is 4.
         l.FillRect({0, 0, 64, 48}, kGreen);
       },
       4, true},
      {"an outline",
       [](DrawList& l) {
         l.Clear(kBackground);
         l.OutlineRect({0, 0, 64, 48}, kGreen);
       },
       0, true},
  };
  for (const OcclusionCase& c : cases) {
    DrawList list;
    c.fill(list);
    VisibleCommands visible = FindVisibleCommands(list.commands(), kOutput);
    EXPECT_EQ(visible.first, c.first) << c.name;
    EXPECT_EQ(visible.covering, c.covering) << c.name;
    // Null even for the smaller clip: drawing starts at the clear, so that clip is still among the
    // commands to run.
    EXPECT_EQ(visible.clip, nullptr) << c.name;
  }
}

TEST(DrawOcclusionTest, AClipInForceAtTheCoveringFillIsHandedOn) {
  DrawList list;
  list.Clear(kBackground);
  list.Clip(Rect{0, 0, 64, 48});  // the whole output: the fill under it covers
  list.FillRect({0, 0, 64, 48}, kGreen);
  list.FillRect({2, 2, 4, 4}, kBlue);
  VisibleCommands visible = FindVisibleCommands(list.commands(), kOutput);
  // The clear is 0, the clip 1, the green fill 2. Starting at 2 skips the clip, but the blue fill
  // at 3 still draws under it, so it is returned separately.
  EXPECT_EQ(visible.first, 2u);
  ASSERT_NE(visible.clip, nullptr);
  EXPECT_EQ(visible.clip->kind, DrawKind::Clip);
  EXPECT_EQ(visible.clip->rect, (Rect{0, 0, 64, 48}));
}

}  // namespace
}  // namespace tw::engine
