// A world drawn into a recording backend through one camera, for the tests of what its drawers
// put on screen: the sprites of the last frame and the ids the tests mark them with.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/null_draw_backend.hpp"
#include "engine/render/test_art.hpp"
#include "engine/world.hpp"

namespace tw::engine::testing {

// 200 × 100 pixels, 10 units tall: 10 pixels a unit, the world's origin in the middle, so the
// view spans x in [-10, 10] and y in [-5, 5].
class RecordedFrameTest : public ::testing::Test {
 protected:
  RecordedFrameTest() {
    Object& object = world.CreateObject("camera");
    object.transform().SetPosition({0, 0, -10});
    object.AddComponent<Camera>().SetOrthographicSize(5);
  }

  // The sprites of the last frame, in draw order.
  std::vector<const DrawCommand*> Sprites() const {
    std::vector<const DrawCommand*> sprites;
    for (const RecordedCommand& recorded : backend.lastFrame())
      if (recorded.command.kind == DrawKind::Sprite) sprites.push_back(&recorded.command);
    return sprites;
  }

  // Steps a frame; the red of each sprite's colour, in draw order.
  std::vector<int> DrawnIds() {
    world.Step();
    std::vector<int> ids;
    for (const DrawCommand* command : Sprites()) ids.push_back(command->color.r);
    return ids;
  }

  World world;
  TestArt art;
  NullDrawBackend backend{{200, 100}};
  FramePresenter presenter{world, backend};
};

}  // namespace tw::engine::testing
