// Colliders' shapes in the world (offset, rotation, lossy scale, parents) and their layers.
#include "engine/physics2d/collider2d.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Each coordinate is checked on its own, with room for the rounding that turning by a sine and
// cosine leaves behind.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

class Collider2DTest : public ::testing::Test {
 protected:
  // All three values are local, so with a parent they are relative to it and the world pose also
  // takes in the parent's. Without one they are the world pose.
  Object& Place(Vec3 position, float degrees, Vec3 scale, Object* parent = nullptr) {
    Object& object = parent ? parent->CreateChild("child") : world.CreateObject("collider");
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(degrees);
    object.transform().SetLocalScale(scale);
    return object;
  }

  World world;
};

TEST_F(Collider2DTest, ABoxTurnsAndScalesWithItsObject) {
  auto& box = Place({2, 3}, 90, {2, 1, 1}).AddComponent<BoxCollider2D>();
  box.SetOffset({1, 0});
  box.SetSize({1, 1});
  Shape2D shape = box.WorldShape();
  EXPECT_EQ(shape.kind, Shape2D::Kind::Box);
  // Scale comes first, then the turn, then the position: (1, 0) scaled by 2 is (2, 0), a quarter
  // turn makes it (0, 2), and adding (2, 3) gives (2, 5).
  ExpectNear(shape.centre, {2, 5}, "the offset turns and scales");
  ExpectNear(shape.halfSize, {1, 0.5f}, "half the scaled size");
  ExpectNear(shape.axis, {0, 1}, "a quarter turn");
}

TEST_F(Collider2DTest, AMirroredBoxKeepsItsSize) {
  auto& box = Place({0, 0}, 0, {-2, -3, 1}).AddComponent<BoxCollider2D>();
  // No size is set here, so the numbers rest on the default of 1 by 1: half of 1 times 2, and half
  // of 1 times 3, with the signs dropped.
  ExpectNear(box.WorldShape().halfSize, {1, 1.5f}, "by magnitude");
}

TEST_F(Collider2DTest, ACircleTakesTheLargerScale) {
  const struct {
    const char* what;
    Vec3 scale;
    float radius;
  } cases[] = {
      {"unscaled", {1, 1, 1}, 0.5f},
      {"wider", {3, 2, 1}, 1.5f},
      {"mirrored and taller", {-1, -4, 1}, 2.0f},
      {"z does not count", {1, 1, 10}, 0.5f},
  };
  for (const auto& c : cases) {
    auto& circle = Place({1, 1}, 30, c.scale).AddComponent<CircleCollider2D>();
    // The radius is left at its default of 0.5, which is multiplied by the larger of |x| and |y|:
    // for (-1, -4) that is 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(circle.WorldShape().radius, c.radius) << c.what;
    ExpectNear(circle.WorldShape().centre, {1, 1}, c.what);
  }
}

TEST_F(Collider2DTest, ChildrenTakeTheirParentsPose) {
  Object& parent = Place({10, 0}, 90, {2, 2, 1});
  auto& circle = Place({1, 0}, 0, {1, 1, 1}, &parent).AddComponent<CircleCollider2D>();
  circle.SetRadius(0.25f);
  circle.SetOffset({0, 1});
  Shape2D shape = circle.WorldShape();
  // (1, 0) plus the offset (0, 1), scaled by 2 and turned a quarter: (-2, 2) from the parent.
  ExpectNear(shape.centre, {8, 2}, "through the parent");
  EXPECT_FLOAT_EQ(shape.radius, 0.5f);
  auto& box = parent.CreateChild("box").AddComponent<BoxCollider2D>();
  box.SetSize({1, 2});
  // The child has no turn or scale of its own, so both come from the parent: a size of (1, 2)
  // doubles to (2, 4), and half of that is (1, 2).
  ExpectNear(box.WorldShape().axis, {0, 1}, "the parent's turn");
  ExpectNear(box.WorldShape().halfSize, {1, 2}, "the parent's scale");
}

TEST_F(Collider2DTest, LayersOutsideTheRangeAreRefused) {
  auto& box = world.CreateObject("box").AddComponent<BoxCollider2D>();
  box.SetLayer(31);
  EXPECT_EQ(box.layer(), 31);
  // Capturing starts after the accepted call, so the count covers the three refused ones alone.
  // Each must warn and leave the earlier layer of 31 in place.
  log::Capture capture;
  for (int bad : {-1, 32, 1000}) {
    box.SetLayer(bad);
    EXPECT_EQ(box.layer(), 31) << bad;
  }
  EXPECT_EQ(capture.Count(log::Level::Warning, "layer"), 3);
}

}  // namespace
}  // namespace tw::engine
