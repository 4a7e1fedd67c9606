// The SDL backend on a hidden window's software renderer: pixels read back after executing a
// list, and text lines rasterised once while they keep being drawn.
#include "engine/render/sdl_draw_backend.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/window.hpp"
#include "support/allocation_counter.hpp"

namespace tw::engine {
namespace {

constexpr Color kBackground{10, 20, 30, 255};
constexpr Color kRed{250, 0, 0, 255};
constexpr Color kGreen{0, 240, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

class SdlDrawBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = Window::Open({.title = "test", .width = 64, .height = 48, .hidden = true}, error);
    ASSERT_TRUE(window) << error;
    backend = dynamic_cast<SdlDrawBackend*>(&window->backend());
    ASSERT_TRUE(backend);
  }

  Image Draw(const DrawList& list) {
    backend->Execute(list);
    Image image;
    std::string error;
    EXPECT_TRUE(backend->ReadPixels(image, error)) << error;
    return image;
  }

  FontId LoadFont() {
    std::string error;
    FontId font = backend->LoadFont(kDefaultFontPath, 14, error);
    EXPECT_TRUE(font) << error;
    return font;
  }

  std::unique_ptr<Window> window;
  SdlDrawBackend* backend = nullptr;
};

TEST_F(SdlDrawBackendTest, ShapesLandOnTheirPixels) {
  DrawList list;
  list.Clear(kBackground);
  list.FillRect({10, 10, 20, 10}, kRed);
  list.OutlineRect({40, 20, 10, 10}, kGreen);
  Image image = Draw(list);
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  struct Probe {
    int x, y;
    Color expected;
  };
  const Probe probes[] = {
      {0, 0, kBackground},   {63, 47, kBackground}, {10, 10, kRed},   {29, 19, kRed},
      {30, 10, kBackground}, {15, 20, kBackground}, {40, 20, kGreen}, {49, 29, kGreen},
      {45, 20, kGreen},      {45, 25, kBackground}, {40, 25, kGreen},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(image.At(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
}

TEST_F(SdlDrawBackendTest, LaterLayersDrawOverEarlierOnes) {
  DrawList list;
  list.FillRect({0, 0, 20, 20}, kGreen, {1, 0});
  list.FillRect({0, 0, 20, 20}, kRed, {0, 0});
  list.Clear(kBackground);
  EXPECT_EQ(Draw(list).At(5, 5), kGreen);
}

TEST_F(SdlDrawBackendTest, TextIsDrawnAndEachLineRasterisedOnce) {
  FontId font = LoadFont();
  ASSERT_TRUE(font);
  auto lit = [](const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) count += image.At(x, y) != kBackground;
    return count;
  };
  DrawList list;
  for (int frame = 0; frame < 3; ++frame) {
    list.Reset();
    list.Clear(kBackground);
    list.Text(font, "Ready", {32, 10}, kWhite, TextAlign::Center);
    EXPECT_GT(lit(Draw(list)), 20);
    EXPECT_EQ(backend->cachedLines(), 1u);
  }
  list.Text(font, "Other", {0, 30}, kWhite);
  Draw(list);
  EXPECT_EQ(backend->cachedLines(), 2u);
}

TEST_F(SdlDrawBackendTest, LinesNoLongerDrawnAreDropped) {
  FontId font = LoadFont();
  ASSERT_TRUE(font);
  DrawList once;
  once.Text(font, "Loading", {0, 0}, kWhite);
  backend->Execute(once);
  DrawList steady;
  steady.Text(font, "Ready", {0, 0}, kWhite);
  for (int frame = 0; frame < 200; ++frame) backend->Execute(steady);
  EXPECT_EQ(backend->cachedLines(), 1u);
}

TEST_F(SdlDrawBackendTest, ASteadyFrameAllocatesNothing) {
  FontId font = LoadFont();
  ASSERT_TRUE(font);
  DrawList list;
  Image image;
  std::string error;
  auto frame = [&] {
    list.Reset();
    list.Clear(kBackground);
    list.FillRect({0, 0, 30, 10}, kRed, {1, 0});
    list.OutlineRect({0, 0, 30, 10}, kGreen);
    list.Text(font, "A status line longer than a short string", {0, 20}, kWhite);
    backend->Execute(list);
    EXPECT_TRUE(backend->ReadPixels(image, error)) << error;
    backend->Present();
  };
  frame();  // fills the storage and rasterises the line
  testing::AllocationCounter allocations;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(SdlDrawBackendTest, AFontThatCannotBeOpenedSaysWhy) {
  std::string error;
  EXPECT_FALSE(backend->LoadFont("/no/such/font.ttf", 14, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tw::engine
