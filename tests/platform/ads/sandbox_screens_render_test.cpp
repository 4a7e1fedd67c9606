// The sandbox's dialog and overlay drawn at phone size on the software renderer: they cover the
// screen with their own canvas, and TW_SCREENSHOT_DIR keeps the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/frame_presenter.hpp"
#include "engine/render/rgba_image.hpp"
#include "engine/render/window.hpp"
#include "engine/world.hpp"
#include "platform/ads/sandbox_ad_sdk.hpp"
#include "platform/sandbox/sandbox_screen.hpp"
#include "platform/store/sandbox_store.hpp"

namespace tw::platform {
namespace {

class SandboxScreensRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = engine::Window::Open({.title = "sandbox", .width = 540, .height = 960, .hidden = true},
                                  error);
    ASSERT_NE(window, nullptr) << error;
    world = std::make_unique<engine::World>();
    presenter = std::make_unique<engine::FramePresenter>(*world, window->backend());
    presenter->SetKeepLastFrame(true);
    // A mid-grey game behind, so the dim shows.
    world->AddPhaseHook(engine::FramePhase::Render, [this] {
      presenter->list().Clear({120, 140, 160, 255});
    });
  }
  void TearDown() override {
    presenter.reset();
    world.reset();
  }
  const engine::RgbaImage& Frame(const char* name) {
    world->Step();
    const engine::RgbaImage& frame = presenter->lastFrame();
    EXPECT_FALSE(frame.empty()) << presenter->lastFrameError();
    if (const char* dir = std::getenv("TW_SCREENSHOT_DIR")) {
      std::string error;
      EXPECT_TRUE(engine::SavePng(frame, std::filesystem::path(dir) / name, error)) << error;
    }
    return frame;
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::FramePresenter> presenter;
};

TEST_F(SandboxScreensRenderTest, ThePurchaseDialogDrawsOverTheDimmedGame) {
  auto& store =
      InAppStore::Install(*world, std::make_unique<SandboxStore>(*world, SandboxStoreSettings{}));
  store.SetCatalog({{"gems_large_pack_of_two_thousand", 19.99, "USD"}});
  store.Purchase("gems_large_pack_of_two_thousand");
  const engine::RgbaImage& frame = Frame("sandbox_store_dialog.png");
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);
  // The corner shows the game dimmed; the panel is its light colour.
  engine::Color corner = frame.At(5, 5);
  EXPECT_LT(corner.r, 120);
  engine::Color panel = frame.At(55, 320);  // inside the panel's top-left corner
  EXPECT_EQ(panel.r, SandboxColors::kPanel.r);
}

TEST_F(SandboxScreensRenderTest, TheAdOverlayCoversTheScreen) {
  auto& sdk = AdSdk::Install(*world, std::make_unique<SandboxAdSdk>(*world, SandboxAdsSettings{}));
  sdk.ShowRewardedVideo("DefaultPlacement");
  world->time().SetFixedFrameTime(0.5f);
  Frame("sandbox_ad_overlay_1.png");  // "3…"
  world->Step();
  world->Step();
  const engine::RgbaImage& frame = Frame("sandbox_ad_overlay_2.png");  // "3…2…1"
  engine::Color corner = frame.At(5, 955);
  EXPECT_LT(corner.r, 40);
}

}  // namespace
}  // namespace tw::platform
