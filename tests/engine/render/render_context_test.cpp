// The render service with the recording backend: which presenter draws the world, the art cache
// (per name and size, placeholders for missing art, one error per file, unused sizes released)
// and the font cache.
#include "engine/render/render_context.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/null_draw_backend.hpp"
#include "engine/render/test_art.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Asks the world's render service for art and fonts, then checks both the ids it returns and what
// the backend was made to create. The service finds its backend through the presenters attached to
// the world, so creating or destroying a presenter changes where requests go. Repeated requests
// should be answered from the caches, which the tests show by counting the backend's textures and
// fonts. World steps matter as well, because art that goes unused is released as frames pass.
class RenderContextTest : public ::testing::Test {
 protected:
  World world;
  testing::TestArt art;
  NullDrawBackend backend;
  // Held by pointer so that a test can end it early with reset(). It is declared after the world
  // and the backend it refers to, and so goes before them.
  std::unique_ptr<FramePresenter> presenter = std::make_unique<FramePresenter>(world, backend);
  RenderContext& context = RenderContext::Of(world);
};

TEST_F(RenderContextTest, ThePresenterDrawsTheWorldWhileItLives) {
  EXPECT_EQ(context.backend(), &backend);
  EXPECT_EQ(context.list(), &presenter->list());

  NullDrawBackend other;
  auto newer = std::make_unique<FramePresenter>(world, other);
  EXPECT_EQ(context.backend(), &other);
  newer.reset();
  // When the newest presenter leaves, the one before it takes over again rather than leaving the
  // world without a backend.
  EXPECT_EQ(context.backend(), &backend);

  presenter.reset();
  EXPECT_EQ(context.backend(), nullptr);
  EXPECT_EQ(context.list(), nullptr);
  // With nothing to draw on, each query gives an empty answer instead of failing, so code that
  // draws need not check for a presenter first.
  EXPECT_FALSE(context.Svg("art/halves.svg", {10, 10}));
  EXPECT_FALSE(context.Font(14));
  EXPECT_EQ(context.MeasureText(FontId{1}, "text"), PixelSize{});
  EXPECT_EQ(context.Metrics(FontId{1}).lineSkip, 0);
}

TEST_F(RenderContextTest, ArtIsRasterisedOncePerNameAndSize) {
  TextureId small = context.Svg("art/halves.svg", {20, 10});
  ASSERT_TRUE(small);
  EXPECT_EQ(backend.TextureSize(small), (PixelSize{20, 10}));
  EXPECT_EQ(context.Svg("art/halves.svg", {20, 10}), small);
  TextureId large = context.Svg("art/halves.svg", {40, 20});
  EXPECT_NE(large, small);
  EXPECT_EQ(backend.TextureSize(large), (PixelSize{40, 20}));
  TextureId other = context.Svg("art/white.svg", {20, 10});
  EXPECT_NE(other, small);
  // Requests for another size and another file in between have not pushed this entry out. Three
  // distinct pairs of name and size make three textures.
  EXPECT_EQ(context.Svg("art/halves.svg", {40, 20}), large);
  EXPECT_EQ(backend.textures().size(), 3u);
}

TEST_F(RenderContextTest, ArtIsMadeAtExactlyTheSizeAskedForWhateverItsAspect) {
  struct Case {
    PixelSize asked, made;
  };
  // The file's own shape is 20 by 10, yet the texture takes the size asked for without keeping
  // that ratio. Sizes below 1 are raised to 1, so 0 by -4 becomes 1 by 1.
  for (Case c : {Case{{7, 3}, {7, 3}}, Case{{30, 30}, {30, 30}}, Case{{5, 40}, {5, 40}},
                 Case{{0, -4}, {1, 1}}})
    EXPECT_EQ(backend.TextureSize(context.Svg("art/halves.svg", c.asked)), c.made)
        << c.asked.width << "x" << c.asked.height;
}

TEST_F(RenderContextTest, MissingOrBrokenArtGivesAPlaceholderAndOneErrorPerFile) {
  // The capture has to exist before the first request, because the error is logged only then.
  log::Capture capture;
  TextureId missing = context.Svg("art/none.svg", {16, 16});
  ASSERT_TRUE(missing);
  EXPECT_EQ(backend.TextureSize(missing), (PixelSize{8, 8}));
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(context.Svg("art/none.svg", {16, 16}), missing);
    // The placeholder ignores the size asked for: it stays 8 by 8 and is the same texture for 32
    // by 32.
    EXPECT_EQ(context.Svg("art/none.svg", {32, 32}), missing);
    world.Step();
  }
  EXPECT_EQ(context.Svg("art/broken.svg", {16, 16}), missing);
  EXPECT_EQ(capture.Count(log::Level::Error, "none.svg"), 1);
  EXPECT_EQ(capture.Count(log::Level::Error, "broken.svg"), 1);
  // Eleven requests for the missing file and one for the broken file leave two lines in total, so
  // nothing is logged at another level either.
  EXPECT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(backend.textures().size(), 1u);  // the placeholder only
}

TEST_F(RenderContextTest, TheNaturalSizeComesFromTheFile) {
  log::Capture capture;
  EXPECT_EQ(context.SvgNaturalSize("art/halves.svg"), (PixelSize{20, 10}));
  EXPECT_EQ(context.SvgNaturalSize("art/white.svg"), (PixelSize{8, 8}));
  EXPECT_EQ(context.SvgNaturalSize("art/none.svg"), PixelSize{});
  EXPECT_EQ(context.SvgNaturalSize("art/none.svg"), PixelSize{});
  context.Svg("art/none.svg", {4, 4});
  // The size query and the request for art share their record of failed files: three failures
  // through two methods give one error.
  EXPECT_EQ(capture.Count(log::Level::Error, "none.svg"), 1);
}

TEST_F(RenderContextTest, SizesNoLongerAskedForAreReleased) {
  TextureId passing = context.Svg("art/halves.svg", {11, 11});
  TextureId steady = context.Svg("art/halves.svg", {10, 10});
  TextureId placeholder = context.Svg("art/none.svg", {10, 10});
  // Only the 10 by 10 size is asked for in each frame. The 11 by 11 one was asked for once, before
  // the loop, and 300 frames are enough for it to be released.
  for (int frame = 0; frame < 300; ++frame) {
    EXPECT_EQ(context.Svg("art/halves.svg", {10, 10}), steady);
    world.Step();
  }
  EXPECT_EQ(backend.TextureSize(passing), PixelSize{});
  EXPECT_EQ(backend.TextureSize(steady), (PixelSize{10, 10}));
  EXPECT_EQ(backend.TextureSize(placeholder), (PixelSize{8, 8}));  // shared, never released
  // Just the unused size was destroyed. The placeholder went unused for as long but does not count
  // as a size of its own.
  EXPECT_EQ(backend.destroyedTextures(), 1);
  EXPECT_TRUE(context.Svg("art/halves.svg", {11, 11}));  // made again when asked again
}

TEST_F(RenderContextTest, FontsAreLoadedOncePerSizeFromTheFontPath) {
  FontId small = context.Font(14);
  ASSERT_TRUE(small);
  EXPECT_EQ(context.Font(14), small);
  FontId large = context.Font(28);
  EXPECT_NE(large, small);
  ASSERT_EQ(backend.fonts().size(), 2u);
  EXPECT_EQ(backend.fonts()[0].path, kDefaultFontPath);
  EXPECT_EQ(backend.fonts()[1].pointSize, 28);
  // These figures come from the null backend's own metrics: four characters at size 14 measure 28,
  // or 7 each.
  EXPECT_EQ(context.MeasureText(small, "abcd"), (PixelSize{28, 17}));
  EXPECT_EQ(context.Metrics(large).lineSkip, 35);

  context.SetFontPath("other.ttf");
  EXPECT_EQ(context.fontPath(), "other.ttf");
  // The path is part of what identifies a font, so size 14 is loaded again from the new file
  // instead of returning the earlier id.
  EXPECT_NE(context.Font(14), small);
  EXPECT_EQ(backend.fonts().back().path, "other.ttf");
}

TEST_F(RenderContextTest, ANewBackendGetsItsOwnArtAndFonts) {
  TextureId first = context.Svg("art/halves.svg", {10, 10});
  context.Font(14);
  presenter.reset();
  NullDrawBackend other;
  FramePresenter replacement(world, other);
  EXPECT_TRUE(context.Svg("art/halves.svg", {10, 10}));
  // One texture and one font in the new backend show that both were made again; ids handed out by
  // the old backend would mean nothing here.
  EXPECT_EQ(other.textures().size(), 1u);
  EXPECT_TRUE(context.Font(14));
  EXPECT_EQ(other.fonts().size(), 1u);
  // Changing backends does not destroy what the old one holds.
  EXPECT_EQ(backend.TextureSize(first), (PixelSize{10, 10}));
}

}  // namespace
}  // namespace tw::engine
