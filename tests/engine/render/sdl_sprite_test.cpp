// Sprites and SVG art on a hidden window's software renderer: art shows its colours where it is
// drawn, tinted, turned and mirrored; nine-slice corners keep their size; a missing font logs
// once and draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/test_art.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

using testing::kBackground;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

class SdlSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = testing::OpenHiddenWindow(80, 60);
    ASSERT_TRUE(window);
    presenter = std::make_unique<FramePresenter>(world, window->backend());
    presenter->SetKeepLastFrame(true);
  }
  void TearDown() override { presenter.reset(); }

  RenderContext& context() { return RenderContext::Of(world); }

  // One frame with `draw` adding to the list after the background; its pixels.
  template <typename Draw>
  const RgbaImage& Frame(Draw draw) {
    int hook = world.AddPhaseHook(FramePhase::Render, [&] {
      context().list()->Clear(kBackground);
      draw(*context().list());
    });
    world.Step();
    world.RemovePhaseHook(hook);
    EXPECT_FALSE(presenter->lastFrame().empty()) << presenter->lastFrameError();
    return presenter->lastFrame();
  }

  World world;
  testing::TestArt art;
  std::unique_ptr<Window> window;
  std::unique_ptr<FramePresenter> presenter;
};

struct Probe {
  int x, y;
  Color expected;
};
void ExpectPixels(const RgbaImage& image, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes)
    EXPECT_EQ(image.At(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
}

TEST_F(SdlSpriteTest, SvgArtShowsItsColoursWhereItIsDrawn) {
  TextureId halves = context().Svg("art/halves.svg", {40, 20});
  ASSERT_TRUE(halves);
  const RgbaImage& image = Frame([&](DrawList& list) {
    list.Sprite(halves, {10, 10, 40, 20}, kWhite);
  });
  ExpectPixels(image, {{11, 11, kRed},
                       {28, 28, kRed},
                       {31, 11, kBlue},
                       {48, 28, kBlue},
                       {9, 15, kBackground},
                       {51, 15, kBackground},
                       {30, 31, kBackground}});
}

TEST_F(SdlSpriteTest, SpritesAreTintedTurnedAndMirrored) {
  TextureId halves = context().Svg("art/halves.svg", {20, 20});
  TextureId white = context().Svg("art/white.svg", {10, 10});
  const RgbaImage& image = Frame([&](DrawList& list) {
    list.Sprite(white, {0, 0, 10, 10}, {0, 255, 0, 255});                 // tinted green
    list.Sprite(white, {10, 0, 10, 10}, {255, 255, 255, 0});              // fully transparent
    list.Sprite(halves, {30, 0, 20, 20}, kWhite, 90);                     // red half on top
    list.Sprite(halves, {55, 0, 20, 20}, kWhite, 0, {}, /*flipX=*/true);  // red half on the right
    list.Sprite(TextureId{999}, {0, 40, 20, 20}, kWhite);                 // no such texture
  });
  ExpectPixels(image, {{5, 5, kGreen},
                       {15, 5, kBackground},
                       {40, 3, kRed},
                       {40, 17, kBlue},
                       {58, 10, kBlue},
                       {72, 10, kRed},
                       {10, 50, kBackground}});
}

TEST_F(SdlSpriteTest, NineSliceCornersKeepTheirSize) {
  // 12 × 12: 4-pixel red corners, green edges, a blue middle.
  RgbaImage panel{12, 12, {}};
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      int borders = (x < 4 || x >= 8) + (y < 4 || y >= 8);
      Color c = borders == 2 ? kRed : borders == 1 ? kGreen : kBlue;
      panel.rgba.insert(panel.rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  std::string error;
  TextureId texture = window->backend().CreateTexture(panel, error);
  ASSERT_TRUE(texture) << error;
  const RgbaImage& image = Frame([&](DrawList& list) {
    // Borders of 2 pixels per texture pixel: 8-pixel corners in a 60 × 40 panel.
    list.SlicedSprite(texture, {10, 10, 60, 40}, kWhite, {4, 4, 4, 4}, 2);
  });
  ExpectPixels(image, {// corners: 8 × 8 wherever the panel is
                       {10, 10, kRed},
                       {17, 17, kRed},
                       {69, 10, kRed},
                       {62, 17, kRed},
                       {10, 49, kRed},
                       {17, 42, kRed},
                       {69, 49, kRed},
                       {62, 42, kRed},
                       // edges stretched along, kept across
                       {18, 10, kGreen},
                       {40, 17, kGreen},
                       {61, 49, kGreen},
                       {10, 18, kGreen},
                       {69, 30, kGreen},
                       {17, 41, kGreen},
                       // the middle stretched both ways
                       {18, 18, kBlue},
                       {40, 30, kBlue},
                       {61, 41, kBlue},
                       // nothing outside
                       {9, 9, kBackground},
                       {70, 50, kBackground}});

  const RgbaImage& small = Frame([&](DrawList& list) {
    // Too small for two whole borders: they shrink in proportion, the middle vanishes.
    list.SlicedSprite(texture, {10, 10, 8, 8}, kWhite, {4, 4, 4, 4}, 2);
  });
  ExpectPixels(small, {{10, 10, kRed}, {17, 17, kRed}, {13, 13, kRed}, {18, 18, kBackground}});
}

// A panel laid out at fractional pixels, as a canvas scaled to the window lays it out: its nine
// parts meet on whole pixels, with no line of background between them, and it covers the
// pixels its rect rounds to.
TEST_F(SdlSpriteTest, NineSlicePartsMeetWithoutGapsAtFractionalPixels) {
  RgbaImage white{12, 12, std::vector<uint8_t>(12 * 12 * 4, 255)};
  std::string error;
  TextureId texture = window->backend().CreateTexture(white, error);
  ASSERT_TRUE(texture) << error;
  const Rect rects[] = {
      {10.4f, 10.6f, 49.7f, 30.3f}, {5.5f, 7.5f, 33.3f, 21.7f}, {3.2f, 2.9f, 70.45f, 50.6f}};
  for (const Rect& rect : rects) {
    const RgbaImage& image = Frame([&](DrawList& list) {
      list.SlicedSprite(texture, rect, kWhite, {4, 4, 4, 4}, 1.3f);
    });
    int left = static_cast<int>(std::lround(rect.x)), top = static_cast<int>(std::lround(rect.y));
    int right = static_cast<int>(std::lround(rect.x + rect.w));
    int bottom = static_cast<int>(std::lround(rect.y + rect.h));
    int gaps = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) gaps += image.At(x, y) == kBackground;
    EXPECT_EQ(gaps, 0) << "in " << rect.x << ", " << rect.y << ", " << rect.w << " x " << rect.h;
    EXPECT_EQ(image.At(left - 1, top), kBackground);
    EXPECT_EQ(image.At(right, bottom - 1), kBackground);
  }
}

TEST_F(SdlSpriteTest, SpriteRenderersDrawTheirArtThroughTheCamera) {
  Object& camera = world.CreateObject("camera");
  camera.AddComponent<Camera>().SetOrthographicSize(3);  // 60 pixels tall: 10 pixels a unit
  Object& object = world.CreateObject("sprite");
  object.transform().SetPosition({-1, 1, 0});
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite("art/halves.svg");
  sprite.SetSize({2, 1});
  const RgbaImage& image = Frame([](DrawList&) {});
  // Centred 10 pixels left of and above the middle (40, 30): x in [20, 40), y in [15, 25).
  ExpectPixels(image, {{21, 16, kRed},
                       {29, 24, kRed},
                       {31, 16, kBlue},
                       {39, 24, kBlue},
                       {19, 20, kBackground},
                       {40, 20, kBackground},
                       {30, 14, kBackground},
                       {30, 25, kBackground}});
}

TEST_F(SdlSpriteTest, AMissingFontLogsOnceAndTextDrawsNothing) {
  log::Capture capture;
  context().SetFontPath((art.root() / "no-such-font.ttf").string());
  FontId font = context().Font(14);
  EXPECT_FALSE(font);
  EXPECT_FALSE(context().Font(20));
  const RgbaImage& image = Frame([&](DrawList& list) {
    list.Text(context().Font(14), "Hello", {0, 0}, kWhite);
  });
  ExpectPixels(image, {{2, 5, kBackground}, {10, 8, kBackground}});
  EXPECT_EQ(capture.Count(log::Level::Error, "no-such-font.ttf"), 1);
  EXPECT_EQ(capture.lines().size(), 1u);

  context().SetFontPath(kDefaultFontPath);
  EXPECT_TRUE(context().Font(14));
}

}  // namespace
}  // namespace tw::engine
