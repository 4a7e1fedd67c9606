// The orthographic camera: world points to bottom-left-origin screen pixels and back, rays into
// the scene, the viewport taken from the backend, and which camera is the main one.
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/null_draw_backend.hpp"
#include "engine/world.hpp"
#include "support/vec_expect.hpp"

namespace tw::engine {
namespace {

using tw::testing::ExpectNear;

// Checks the camera's conversions against numbers worked out by hand. Each test gets a fresh world
// with one camera at (3, 2, -10), 10 units tall in a viewport of 200 by 100 pixels, so a screen
// point is the offset from the camera times 10, plus (100, 50). Some tests then move the camera,
// drop its fixed viewport or add a second camera. The world owns the camera, and the fixture keeps
// only a plain pointer to it.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    Object& object = world.CreateObject("camera");
    object.transform().SetPosition({3, 2, -10});
    camera = &object.AddComponent<Camera>();
    camera->SetOrthographicSize(5);       // 10 units tall
    camera->SetViewportSize({200, 100});  // so 10 pixels a unit
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldPointsMapToPixelsFromTheBottomLeft) {
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 10);
  struct Case {
    const char* what;
    Vec3 world;
    Vec2 screen;
  };
  const Case cases[] = {
      {"the camera's position is the centre", {3, 2, 0}, {100, 50}},
      {"the bottom-left corner", {-7, -3, 0}, {0, 0}},
      {"the top-right corner", {13, 7, 0}, {200, 100}},
      {"up is up", {3, 3, 0}, {100, 60}},
      {"right is right", {4.5f, 2, 0}, {115, 50}},
      {"depth does not move a point", {4, 2.5f, 42}, {110, 55}},
      {"outside the view", {-17, 12, 0}, {-100, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec2 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    // Depth is lost on the way to the screen, so the point comes back with z = 0, even for the
    // case that went in at z = 42.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), {c.world.x, c.world.y, 0});
    Ray ray = camera->ScreenPointToRay(c.screen);
    // The ray starts at the camera's own depth, -10, straight behind the point, and runs along +z;
    // in an orthographic view the rays are parallel.
    ExpectNear(ray.origin, {c.world.x, c.world.y, -10});
    ExpectNear(ray.direction, {0, 0, 1});
  }
}

// Drawers convert a frame's sprites through the view; it must give the camera's own answers.
TEST_F(CameraTest, TheViewConvertsAsTheCameraDoes) {
  CameraView view = camera->View();
  EXPECT_EQ(view.viewport, (PixelSize{200, 100}));
  EXPECT_FLOAT_EQ(view.pixelsPerUnit, camera->pixelsPerUnit());
  for (Vec3 world : {Vec3{3, 2, 0}, Vec3{-7, -3, 0}, Vec3{4.5f, 2.25f, 9}, Vec3{-17, 12, 0}}) {
    Vec2 screen = camera->WorldToScreenPoint(world);
    Vec2 viewed = view.WorldToScreenPoint(world);
    // Equality is exact on purpose: a sprite placed through the view must not land even a rounding
    // step away from where the camera puts it.
    EXPECT_EQ(viewed.x, screen.x);
    EXPECT_EQ(viewed.y, screen.y);
    EXPECT_EQ(view.ToDrawY(screen.y), camera->ToDrawY(screen.y));
  }
}

TEST_F(CameraTest, DrawListRowsCountFromTheTop) {
  EXPECT_FLOAT_EQ(camera->ToDrawY(0), 100);
  EXPECT_FLOAT_EQ(camera->ToDrawY(100), 0);
  EXPECT_FLOAT_EQ(camera->ToDrawY(30), 70);
}

TEST_F(CameraTest, AMovedOrZoomedCameraShowsAnotherPartOfTheWorld) {
  camera->transform().SetPosition({0, 0, -10});
  camera->SetOrthographicSize(10);
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 5);
  // By hand: x is (2 - 0) * 5 + 100 = 110 and y is (-4 - 0) * 5 + 50 = 30.
  Vec2 screen = camera->WorldToScreenPoint({2, -4, 0});
  EXPECT_FLOAT_EQ(screen.x, 110);
  EXPECT_FLOAT_EQ(screen.y, 30);
}

TEST_F(CameraTest, TheViewportIsTheBackendsOutputUnlessSet) {
  NullDrawBackend backend({540, 960});
  // The camera is never handed the backend; once the presenter joins it to the world, the camera
  // can take its output size.
  FramePresenter presenter(world, backend);
  EXPECT_EQ(camera->viewportSize(), (PixelSize{200, 100}));
  camera->ClearViewportSize();
  EXPECT_EQ(camera->viewportSize(), (PixelSize{540, 960}));
  // The scale follows the height alone: 960 / (2 * 5) = 96, and after the resize 1920 / 10 = 192,
  // with no further call on the camera.
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 96);
  backend.SetOutputSize({1080, 1920});
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 192);
}

TEST_F(CameraTest, WithoutAViewportPointsFallOnTheCamera) {
  // No presenter exists in this test, so nothing replaces the cleared size. The scale is 0, and
  // the conversion back must not divide by it.
  camera->ClearViewportSize();
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 0);
  ExpectNear(camera->ScreenToWorldPoint({50, 50}), {3, 2, 0});
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOne) {
  EXPECT_EQ(Camera::Main(world), camera);
  Camera& second = world.CreateObject("second").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &second);
  camera->SetEnabled(true);
  // Switching a camera off and on again puts it behind those enabled meanwhile, so creation order
  // does not decide.
  EXPECT_EQ(Camera::Main(world), &second);
  second.object().SetActive(false);
  EXPECT_EQ(Camera::Main(world), camera);
  world.Destroy(camera->object());
  // The destroyed camera stops counting at once, before the step, and the second is still
  // inactive, so there is none.
  EXPECT_EQ(Camera::Main(world), nullptr);
  world.Step();
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace tw::engine
