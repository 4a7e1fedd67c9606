// UI layout: anchors, pivots, size deltas and the canvas scaler, as tables of cases.
#include "engine/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace tw::engine::ui {
namespace {

// The first five values go to the setters and the last is what must come out. Screen y grows
// upwards from the bottom edge, and min is the lower-left corner.
struct LayoutCase {
  // Printed with each failed check, so a failure names its row.
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  LocalRect screen;  // on a 1080 × 1920 screen at scale 1
};

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleOnTheScreen) {
  const LayoutCase& c = GetParam();
  testing::UiFixture ui;
  // A direct child of the canvas, so the parent rectangle is the whole screen.
  Object& element = ui.canvasObject.CreateChild("Element");
  auto& rect = element.AddComponent<RectTransform>();
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetAnchoredPosition(c.anchoredPosition);
  rect.SetSizeDelta(c.sizeDelta);
  // The setters only describe the rectangle; its place on the screen is read after a layout pass.
  ui.Layout();
  LocalRect screen = rect.ScreenRect();
  EXPECT_NEAR(screen.min.x, c.screen.min.x, 0.01f) << c.what;
  EXPECT_NEAR(screen.min.y, c.screen.min.y, 0.01f) << c.what;
  EXPECT_NEAR(screen.size.x, c.screen.size.x, 0.01f) << c.what;
  EXPECT_NEAR(screen.size.y, c.screen.size.y, 0.01f) << c.what;
}

// The size is the parent's size times the anchor span, plus sizeDelta; the pivot sits at the
// anchor point plus anchoredPosition, and min is that less pivot times size. With stretched width:
// 1080 × 1 - 60 = 1020 wide from x = 0 + 30, and y = 960 - 0.5 × 50 = 935. With the margin: 1080 -
// 80 = 1000 wide, and x = 540 - 500 = 40.
INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest,
                         ::testing::Values(LayoutCase{"centred point anchor",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {{440, 910}, {200, 100}}},
                                           LayoutCase{"offset from the centre",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, -50},
                                                      {200, 100},
                                                      {{540, 860}, {200, 100}}},
                                           LayoutCase{"top-left corner, pivot top-left",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {10, -20},
                                                      {300, 60},
                                                      {{10, 1840}, {300, 60}}},
                                           LayoutCase{"bottom-right corner, pivot bottom-right",
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {0, 0},
                                                      {100, 100},
                                                      {{980, 0}, {100, 100}}},
                                           LayoutCase{"stretched over the parent",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {{0, 0}, {1080, 1920}}},
                                           LayoutCase{"stretched with a margin of 40",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-80, -80},
                                                      {{40, 40}, {1000, 1840}}},
                                           LayoutCase{"a strip along the top",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 0},
                                                      {0, 200},
                                                      {{0, 1720}, {1080, 200}}},
                                           LayoutCase{"stretched width, pivot left, moved right",
                                                      {0, 0.5f},
                                                      {1, 0.5f},
                                                      {0, 0.5f},
                                                      {30, 0},
                                                      {-60, 50},
                                                      {{30, 935}, {1020, 50}}}));

TEST(RectTransformTest, ChildrenLayOutInTheirParentsRectangleAndScale) {
  testing::UiFixture ui;
  Object& panel = ui.Element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 300});
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  // The expected numbers also rest on the fixture giving an element a pivot equal to its anchor:
  // the child's own top-right corner lies on the panel's, so it grows inwards.
  Object& corner = ui.Element("Corner", {1, 1}, {0, 0}, {100, 100}, &panel);
  ui.Layout();
  // The panel is 200 × 150 on screen; the child sits in its top-right corner at half size.
  LocalRect screen = corner.GetComponent<RectTransform>()->ScreenRect();
  // Centre of the screen, plus half the panel's 200, less the child's whole width of 50. With a
  // centred pivot only 25 would come off.
  EXPECT_NEAR(screen.min.x, 540 + 100 - 50, 0.01f);
  EXPECT_NEAR(screen.min.y, 960 + 75 - 50, 0.01f);
  EXPECT_NEAR(screen.size.x, 50, 0.01f);
}

TEST(RectTransformTest, LayoutLeavesAnUnchangedTransformUntouched) {
  testing::UiFixture ui;
  Object& panel = ui.Element("Panel", {0.5f, 0.5f}, {10, 10}, {100, 100});
  ui.Layout();
  // Taken after the first layout, which may well move the panel. The second has nothing to change,
  // so it must not write the transform at all: a write would raise the count, and whatever watches
  // it would take the panel as moved.
  uint32_t changes = panel.transform().changeCount();
  ui.Layout();
  EXPECT_EQ(panel.transform().changeCount(), changes);
}

// With match 0 the scale follows the width alone and with 1 the height alone, measured against
// 1080 × 1920; values in between blend the two.
struct ScalerCase {
  PixelSize screen;
  float match;
  float scale;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, BlendsWidthAndHeightInLogSpace) {
  const ScalerCase& c = GetParam();
  testing::UiFixture ui(c.screen);
  // Set before the layout pass, which is where the new scale has to show up.
  ui.canvasObject.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
  ui.Layout();
  EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
  // The canvas measures itself in its own units, so its size times the scale must give back the
  // screen. At 1080 × 960 with match 1 the scale is 0.5 and the root is 2160 × 1920 units.
  LocalRect root = ui.canvas->rectTransform().rect();
  EXPECT_NEAR(root.size.x * c.scale, static_cast<float>(c.screen.width), 0.01f);
  EXPECT_NEAR(root.size.y * c.scale, static_cast<float>(c.screen.height), 0.01f);
}

// The 2160 × 960 row tells the log blend from a plain average: the ratios are 2 and 0.5, whose
// logs cancel out to a scale of 1, while their average would be 1.25. At 540 × 960 both ratios are
// 0.5, so the match makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerTest,
    ::testing::Values(ScalerCase{{1080, 1920}, 0, 1}, ScalerCase{{540, 960}, 0, 0.5f},
                      ScalerCase{{540, 960}, 1, 0.5f}, ScalerCase{{1080, 960}, 0, 1},
                      ScalerCase{{1080, 960}, 1, 0.5f}, ScalerCase{{2160, 960}, 0.5f, 1},
                      ScalerCase{{720, 1920}, 0, 720.0f / 1080}, ScalerCase{{720, 1920}, 1, 1}));

TEST(RectTransformTest, ElementsKeepTheirCanvasPlaceWhenTheScreenIsHalved) {
  // Half the reference size both ways, so the scale is 0.5 and every canvas length is halved on
  // screen.
  testing::UiFixture ui({540, 960});
  Object& button = ui.Element("Button", {0.5f, 0}, {0, 100}, {400, 120});
  ui.Layout();
  LocalRect screen = button.GetComponent<RectTransform>()->ScreenRect();
  // The middle at 270, less half of the 200 wide button, gives 170. In y the pivot is at the
  // bottom edge, so the offset of 100 units becomes 50 directly.
  EXPECT_NEAR(screen.min.x, 170, 0.01f);
  EXPECT_NEAR(screen.min.y, 50, 0.01f);
  EXPECT_NEAR(screen.size.x, 200, 0.01f);
  EXPECT_NEAR(screen.size.y, 60, 0.01f);
}

}  // namespace
}  // namespace tw::engine::ui
