// The SDL backend on a hidden window's software renderer: pixels read back after executing a
// list, text drawn glyph by glyph from glyphs rasterised once, measured as it is drawn.
#include "engine/render/sdl_draw_backend.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/hidden_window.hpp"
#include "support/allocation_counter.hpp"

namespace tw::engine {
namespace {

using testing::kBackground;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

class SdlDrawBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = testing::OpenHiddenWindow(64, 48);
    ASSERT_TRUE(window);
    backend = dynamic_cast<SdlDrawBackend*>(&window->backend());
    ASSERT_TRUE(backend);
  }

  RgbaImage Draw(const DrawList& list) {
    backend->Execute(list);
    RgbaImage image;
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
  RgbaImage image = Draw(list);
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

// A view over the whole output hides what is under it: the frame drawn with the hidden commands
// is the frame drawn without them, pixel for pixel, and the clip set before it still holds.
TEST_F(SdlDrawBackendTest, AFullOpaqueFillHidesWhatIsUnderIt) {
  auto drawOver = [](DrawList& list) {
    list.FillRect({5, 5, 10, 10}, {255, 0, 0, 128});
    list.Clip(Rect{20, 0, 10, 48});
    list.FillRect({0, 20, 64, 4}, kWhite);
  };
  DrawList full;
  full.Clear(kBackground);
  full.FillRect({0, 0, 30, 30}, kRed);
  full.OutlineRect({10, 10, 40, 30}, kWhite);
  full.FillRect({0, 0, 64, 48}, kGreen);
  drawOver(full);
  RgbaImage withHidden = Draw(full);
  DrawList bare;
  bare.FillRect({0, 0, 64, 48}, kGreen);
  drawOver(bare);
  RgbaImage without = Draw(bare);
  EXPECT_EQ(withHidden.rgba, without.rgba);
  // The same green in two halves, blended over the background as any fill is: the same pixels.
  DrawList halves;
  halves.Clear(kBackground);
  halves.FillRect({0, 0, 64, 24}, kGreen);
  halves.FillRect({0, 24, 64, 24}, kGreen);
  drawOver(halves);
  EXPECT_EQ(Draw(halves).rgba, without.rgba);
  EXPECT_EQ(without.At(0, 0), kGreen);
  EXPECT_EQ(without.At(25, 21), kWhite);
  EXPECT_EQ(without.At(5, 21), kGreen);  // outside the clip
}

// The pixels that differ from the background, as a box; empty when nothing was drawn.
struct Ink {
  int left = 0, top = 0, right = 0, bottom = 0, count = 0;  // right and bottom exclusive
};
Ink InkOf(const RgbaImage& image, int fromRow = 0, int toRow = -1) {
  Ink ink{image.width, image.height, 0, 0, 0};
  if (toRow < 0) toRow = image.height;
  for (int y = fromRow; y < toRow; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) == kBackground) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  return ink;
}

TEST_F(SdlDrawBackendTest, TextIsDrawnAndEachGlyphRasterisedOnce) {
  FontId font = LoadFont();
  ASSERT_TRUE(font);
  DrawList list;
  for (int frame = 0; frame < 3; ++frame) {
    list.Reset();
    list.Clear(kBackground);
    list.Text(font, "Ready", {32, 10}, kWhite, TextAlign::Center);
    EXPECT_GT(InkOf(Draw(list)).count, 20);
    EXPECT_EQ(backend->cachedGlyphs(), 5u);
  }
  list.Text(font, "Other", {0, 30}, kWhite);  // O, t, h and r are new
  Draw(list);
  EXPECT_EQ(backend->cachedGlyphs(), 9u);
}

TEST_F(SdlDrawBackendTest, ANumberChangingEveryFrameRasterisesNothingNew) {
  FontId font = LoadFont();
  ASSERT_TRUE(font);
  DrawList list;
  list.Text(font, "Gold 0123456789", {0, 0}, kWhite);
  backend->Execute(list);
  size_t glyphs = backend->cachedGlyphs();
  EXPECT_EQ(glyphs, 15u);  // G, o, l, d, the space and each digit once
  char text[32];
  for (int frame = 0; frame < 300; ++frame) {
    list.Reset();
    std::snprintf(text, sizeof text, "Gold %d", frame * 7919 % 100000);
    list.Text(font, text, {0, 0}, kWhite);
    backend->Execute(list);
  }
  EXPECT_EQ(backend->cachedGlyphs(), glyphs);
}

TEST_F(SdlDrawBackendTest, MeasuredWidthIsWhereTheDrawnLineEnds) {
  FontId font = LoadFont();
  ASSERT_TRUE(font);
  PixelSize first = backend->MeasureText(font, "12");
  PixelSize whole = backend->MeasureText(font, "1234");
  EXPECT_EQ(first.height, whole.height);
  // One line drawn whole, and the same line drawn in two runs, the second starting where the
  // first measured its end: the pixels must agree.
  DrawList list;
  list.Clear(kBackground);
  list.Text(font, "1234", {4, 2}, kWhite);
  list.Text(font, "12", {4, 24}, kWhite);
  list.Text(font, "34", {4 + static_cast<float>(first.width), 24}, kWhite);
  RgbaImage image = Draw(list);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < image.width; ++x)
      ASSERT_EQ(image.At(x, y + 2), image.At(x, y + 24)) << "at " << x << ", " << y;

  // The ink stays inside the measured box, and right-aligned text ends where it is anchored.
  Ink ink = InkOf(image, 0, 22);
  EXPECT_GE(ink.left, 4);
  EXPECT_LE(ink.right, 4 + whole.width);
  EXPECT_GE(ink.right, 4 + whole.width - 2);  // a digit's side bearing at most
  EXPECT_LE(ink.bottom, 2 + whole.height);
  list.Reset();
  list.Clear(kBackground);
  list.Text(font, "1234", {60, 2}, kWhite, TextAlign::Right);
  Ink right = InkOf(Draw(list));
  EXPECT_EQ(right.right - right.left, ink.right - ink.left);
  EXPECT_EQ(right.right, ink.right + 56 - whole.width);
}

TEST_F(SdlDrawBackendTest, TextBeyondAsciiDraws) {
  FontId font = LoadFont();
  ASSERT_TRUE(font);
  for (const char* text : {"\u00e9", "\u00d7", "\u2026", "\u00c9t\u00e9 \u00d7 3\u2026"}) {
    DrawList list;
    list.Clear(kBackground);
    list.Text(font, text, {4, 4}, kWhite);
    Ink ink = InkOf(Draw(list));
    EXPECT_GT(ink.count, 3) << text;
    EXPECT_GT(backend->MeasureText(font, text).width, 0) << text;
    EXPECT_GE(ink.top, 0) << text;  // the accent above a capital stays on the line
  }
  EXPECT_EQ(backend->cachedGlyphs(), 7u);  // é × … É t space 3
}

TEST_F(SdlDrawBackendTest, TextTakesItsColour) {
  FontId font = LoadFont();
  ASSERT_TRUE(font);
  DrawList list;
  list.Clear(kBackground);
  list.Text(font, "\u2588", {4, 4}, kRed);  // a full block: solid ink
  RgbaImage image = Draw(list);
  Ink ink = InkOf(image);
  ASSERT_GT(ink.count, 0);
  EXPECT_EQ(image.At(ink.left + 2, (ink.top + ink.bottom) / 2), kRed);  // inside the first block
}

TEST_F(SdlDrawBackendTest, ASteadyFrameAllocatesNothing) {
  FontId font = LoadFont();
  ASSERT_TRUE(font);
  DrawList list;
  RgbaImage image;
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
  tw::testing::AllocationCounter allocations;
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
