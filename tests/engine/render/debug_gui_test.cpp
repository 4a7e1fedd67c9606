// The debug GUI over a hidden window: windows are drawn into the frame before it is read, only
// while enabled and only until removed; backends without an SDL renderer cannot carry it.
#include "engine/render/debug_gui.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>

#include "engine/render/frame_presenter.hpp"
#include "engine/render/null_draw_backend.hpp"
#include "engine/render/test_colors.hpp"
#include "engine/render/window.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

using testing::kBlack;

class DebugGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = Window::Open({.title = "test", .width = 320, .height = 240, .hidden = true}, error);
    ASSERT_TRUE(window) << error;
    presenter = std::make_unique<FramePresenter>(world, window->backend());
    presenter->SetKeepLastFrame(true);
  }

  // Steps `frames` frames over a black background; the number of pixels that are not black.
  int DrawnPixels(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      presenter->list().Clear(kBlack);
      world.Step();
    }
    const RgbaImage& frame = presenter->lastFrame();
    int drawn = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) drawn += !(frame.At(x, y) == kBlack);
    return drawn;
  }

  void Enable() {
    std::string error;
    ASSERT_TRUE(gui.Enable(window->backend(), error)) << error;
  }

  // Declared before the world, so the GUI (a world service) goes before the window it draws in.
  std::unique_ptr<Window> window;
  World world;
  DebugGui& gui = DebugGui::Of(world);
  std::unique_ptr<FramePresenter> presenter;
};

TEST_F(DebugGuiTest, TheBuiltInWindowIsDrawnOnlyWhileEnabled) {
  EXPECT_FALSE(gui.enabled());
  EXPECT_EQ(gui.windowCount(), 1u);
  EXPECT_EQ(DrawnPixels(), 0);
  Enable();
  EXPECT_TRUE(gui.enabled());
  EXPECT_GT(DrawnPixels(), 500);
  // The frame is read back whole: the GUI leaves the renderer's viewport as it found it.
  EXPECT_EQ(presenter->lastFrame().width, 320);
  EXPECT_EQ(presenter->lastFrame().height, 240);
  gui.Disable();
  EXPECT_FALSE(gui.enabled());
  EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(DebugGuiTest, AWindowIsDrawnEveryFrameUntilRemoved) {
  Enable();
  int draws = 0;
  bool insideAWindow = false;
  int id = gui.AddWindow("Battle", [&] {
    ++draws;
    insideAWindow = ImGui::GetCurrentContext() != nullptr && ImGui::GetWindowSize().x > 0;
    ImGui::Text("wave 3");
  });
  EXPECT_EQ(gui.windowCount(), 2u);
  DrawnPixels(4);
  EXPECT_EQ(draws, 4);
  EXPECT_TRUE(insideAWindow);
  gui.RemoveWindow(id);
  gui.RemoveWindow(id);  // twice is harmless
  EXPECT_EQ(gui.windowCount(), 1u);
  DrawnPixels(2);
  EXPECT_EQ(draws, 4);
}

TEST_F(DebugGuiTest, WindowsMayBeAddedAndRemovedWhileDrawing) {
  Enable();
  int added = 0, selfRemoving = 0, addedDraws = 0;
  selfRemoving = gui.AddWindow("Once", [&] {
    gui.RemoveWindow(selfRemoving);
    if (!added) added = gui.AddWindow("Added", [&] { ++addedDraws; });
  });
  DrawnPixels(1);
  EXPECT_EQ(addedDraws, 0);  // from the next frame on
  EXPECT_EQ(gui.windowCount(), 2u);
  DrawnPixels(2);
  EXPECT_EQ(addedDraws, 2);
}

TEST_F(DebugGuiTest, WorldsKeepTheirOwnGui) {
  World other;
  EXPECT_NE(&DebugGui::Of(other), &gui);
  EXPECT_EQ(&DebugGui::Of(world), &gui);
  Enable();
  EXPECT_FALSE(DebugGui::Of(other).enabled());
}

TEST_F(DebugGuiTest, EventsWhileDisabledAreIgnored) {
  gui.ProcessEvent(nullptr);
  EXPECT_FALSE(gui.wantsPointer());
  Enable();
  gui.ProcessEvent(nullptr);
  DrawnPixels(1);
  EXPECT_FALSE(gui.wantsPointer());  // the pointer is nowhere near in a hidden window
}

TEST(DebugGuiWithoutSdl, ABackendWithoutARendererCannotCarryIt) {
  World world;
  NullDrawBackend backend;
  std::string error;
  EXPECT_FALSE(DebugGui::Of(world).Enable(backend, error));
  EXPECT_NE(error.find("SDL renderer"), std::string::npos) << error;
  EXPECT_FALSE(DebugGui::Of(world).enabled());
}

}  // namespace
}  // namespace tw::engine
