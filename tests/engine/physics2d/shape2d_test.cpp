// Exact overlap tests of boxes and circles: known cases at and around touching, turned boxes,
// and random shapes against an independent polygon check.
#include "engine/physics2d/shape2d.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/random.hpp"

namespace tw::engine {
namespace {

struct OverlapCase {
  const char* what;
  Shape2D a, b;
  bool overlaps;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// An overlap has no direction, but a pair of unlike shapes reaches the function as box and circle
// or as circle and box. Running each case both ways keeps the two orders from drifting apart.
TEST_P(ShapeOverlap, IsTheSameInBothOrders) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.what;
  EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.what << " (swapped)";
}

const Shape2D kUnitBox = Shape2D::Box({0, 0}, {2, 2}, 0);  // from -1 to 1 on both axes

// The diamonds are 2 by 2 boxes turned by 45 degrees, so their tips lie about 1.414 from the
// centre. At x = 2.41 the tip reaches 0.996, just inside the edge at 1, and at 2.42 it stops at
// 1.006. For corners the distance counts: (1.4, 1.4) is 0.57 from (1, 1), too far for a radius of
// 0.5, while (1.3, 1.35) is 0.46 away.
INSTANTIATE_TEST_SUITE_P(
    KnownCases, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"boxes sharing an edge", kUnitBox, Shape2D::Box({2, 0}, {2, 2}, 0), true},
        OverlapCase{"boxes sharing a corner", kUnitBox, Shape2D::Box({2, 2}, {2, 2}, 0), true},
        OverlapCase{"boxes a hair apart", kUnitBox, Shape2D::Box({2.001f, 0}, {2, 2}, 0), false},
        OverlapCase{"box inside box", kUnitBox, Shape2D::Box({0.2f, 0.1f}, {0.5f, 0.5f}, 0), true},
        OverlapCase{"diamond whose tip just reaches an edge", kUnitBox,
                    Shape2D::Box({2.41f, 0}, {2, 2}, 45), true},
        OverlapCase{"diamond whose tip stops short of an edge", kUnitBox,
                    Shape2D::Box({2.42f, 0}, {2, 2}, 45), false},
        OverlapCase{"diamond off a corner, bounds overlapping", kUnitBox,
                    Shape2D::Box({2.3f, 2.3f}, {2, 2}, 45), false},
        OverlapCase{"diamond reaching into a corner", kUnitBox,
                    Shape2D::Box({1.6f, 1.6f}, {2, 2}, 45), true},
        OverlapCase{"long thin turned box across", kUnitBox, Shape2D::Box({0, 0}, {10, 0.1f}, 30),
                    true},
        OverlapCase{"negative size counts by magnitude", kUnitBox,
                    Shape2D::Box({1.5f, 0}, {-2, -2}, 0), true},
        OverlapCase{"circle touching an edge", kUnitBox, Shape2D::Circle({1.5f, 0}, 0.5f), true},
        OverlapCase{"circle a hair off an edge", kUnitBox, Shape2D::Circle({1.501f, 0}, 0.5f),
                    false},
        OverlapCase{"circle near a corner, inside the bounds only", kUnitBox,
                    Shape2D::Circle({1.4f, 1.4f}, 0.5f), false},
        OverlapCase{"circle reaching a corner", kUnitBox, Shape2D::Circle({1.3f, 1.35f}, 0.5f),
                    true},
        OverlapCase{"circle inside a box", kUnitBox, Shape2D::Circle({0.1f, 0}, 0.2f), true},
        OverlapCase{"circle on a turned box's corner", Shape2D::Box({0, 0}, {2, 2}, 45),
                    Shape2D::Circle({1.9f, 0}, 0.49f), true},
        OverlapCase{"circle off a turned box's edge", Shape2D::Box({0, 0}, {2, 2}, 45),
                    Shape2D::Circle({1.2f, 1.2f}, 0.3f), false},
        OverlapCase{"circles touching", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({0, 3}, 2),
                    true},
        OverlapCase{"circles apart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({0, 3.01f}, 2),
                    false},
        OverlapCase{"point on an edge", kUnitBox, Shape2D::Circle({1, 0.5f}, 0), true},
        OverlapCase{"point just outside", kUnitBox, Shape2D::Circle({1.001f, 0.5f}, 0), false},
        OverlapCase{"point on a circle", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({0, 1}, 0),
                    true}));

struct BoundsCase {
  const char* what;
  Shape2D shape;
  Bounds2D bounds;
};

TEST(ShapeBounds, HoldTheTurnedShape) {
  // Half the diagonal of a 2 by 2 box, which is how far its corners reach along each axis once it
  // is turned by 45 degrees.
  float diagonal = std::sqrt(2.0f);
  const BoundsCase cases[] = {
      {"box", Shape2D::Box({1, 2}, {4, 2}, 0), {{-1, 1}, {3, 3}}},
      {"quarter-turned box", Shape2D::Box({0, 0}, {4, 2}, 90), {{-1, -2}, {1, 2}}},
      {"diamond", Shape2D::Box({0, 0}, {2, 2}, 45), {{-diagonal, -diagonal}, {diagonal, diagonal}}},
      {"circle", Shape2D::Circle({1, -1}, 2), {{-1, -3}, {3, 1}}},
  };
  for (const BoundsCase& c : cases) {
    Bounds2D bounds = c.shape.Bounds();
    EXPECT_NEAR(bounds.min.x, c.bounds.min.x, 1e-5f) << c.what;
    EXPECT_NEAR(bounds.min.y, c.bounds.min.y, 1e-5f) << c.what;
    EXPECT_NEAR(bounds.max.x, c.bounds.max.x, 1e-5f) << c.what;
    EXPECT_NEAR(bounds.max.y, c.bounds.max.y, 1e-5f) << c.what;
  }
}

TEST(ShapeFinite, AnyNumberThatIsNotFiniteSpoilsTheShape) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(Shape2D::Box({1, 2}, {3, 4}, 5).IsFinite());
  EXPECT_FALSE(Shape2D::Box({nan, 0}, {1, 1}, 0).IsFinite());
  EXPECT_FALSE(Shape2D::Box({0, 0}, {inf, 1}, 0).IsFinite());
  // The angle is not kept as such: a NaN here has to show up through the axis computed from it.
  EXPECT_FALSE(Shape2D::Box({0, 0}, {1, 1}, nan).IsFinite());
  EXPECT_FALSE(Shape2D::Circle({0, inf}, 1).IsFinite());
  EXPECT_FALSE(Shape2D::Circle({0, 0}, nan).IsFinite());
}

// An independent check: two convex polygons overlap when a corner of one lies in the other or
// two of their edges cross; a circle overlaps a box when its centre is inside or an edge comes
// within its radius.
using Corners = std::array<Vec2, 4>;

// Positive when b points to the left of a, negative when to the right, and zero when the two are
// parallel. The side tests below all rest on this sign.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Builds the corners from the centre, the axis and the axis turned a quarter to the left. They
// come out counter-clockwise, which Inside depends on: an upright box with half size (2, 1) gives
// (-2, -1), (2, -1), (2, 1), (-2, 1).
Corners CornersOf(const Shape2D& box) {
  Vec2 u = box.axis * box.halfSize.x, v = Vec2{-box.axis.y, box.axis.x} * box.halfSize.y;
  return {box.centre - u - v, box.centre + u - v, box.centre + u + v, box.centre - u + v};
}

// Going round counter-clockwise, a point inside is never to the right of an edge. A point exactly
// on an edge gives zero and counts as inside, in line with touching being an overlap.
bool Inside(const Corners& polygon, Vec2 p) {
  for (size_t i = 0; i < 4; ++i)
    if (Cross(polygon[(i + 1) % 4] - polygon[i], p - polygon[i]) < 0) return false;
  return true;
}

// The ends of each segment must lie on opposite sides of the line through the other, which makes
// the product of their signs negative. An end exactly on the line gives zero and is let through as
// touching.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return d1 * d2 <= 0 && d3 * d4 <= 0;
}

// Finds the nearest point by projecting p onto the segment and holding it between the ends. For p
// = (3, 1) and a segment from (0, 0) to (2, 0), t is 1.5, held to 1, so the distance is taken from
// (2, 0). The ends must differ, because the squared length is the divisor.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / ab.SqrLength(), 0.0f, 1.0f);
  return (p - (a + ab * t)).Length();
}

// The first shape must be a box; the second may be either kind. A circle needs the inside test as
// well as the edges, since a small one in the middle of a large box comes near none of them.
bool PolygonCheck(const Shape2D& box, const Shape2D& other) {
  Corners a = CornersOf(box);
  if (other.kind == Shape2D::Kind::Circle) {
    if (Inside(a, other.centre)) return true;
    for (size_t i = 0; i < 4; ++i)
      if (DistanceToSegment(other.centre, a[i], a[(i + 1) % 4]) <= other.radius) return true;
    return false;
  }
  Corners b = CornersOf(other);
  // Looks both ways, because either box may lie wholly within the other, and then no edges cross.
  for (size_t i = 0; i < 4; ++i)
    if (Inside(a, b[i]) || Inside(b, a[i])) return true;
  // Catches boxes that lie across each other like a plus sign, where no corner of one is inside
  // the other.
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = 0; j < 4; ++j)
      if (SegmentsCross(a[i], a[(i + 1) % 4], b[j], b[(j + 1) % 4])) return true;
  return false;
}

// Works on its own copy and scales about the shape's centre, leaving the position and turn alone.
// Both measures are scaled, so the caller need not know the kind.
Shape2D Resized(Shape2D shape, float factor) {
  shape.halfSize = shape.halfSize * factor;
  shape.radius *= factor;
  return shape;
}

TEST(ShapeOverlapRandom, AgreesWithThePolygonCheck) {
  // The fixed seed repeats the same pairs on each run, so the pair number in a failure message
  // leads back to the same shapes.
  Random random(2026);
  // An eighth of the boxes stand upright, which takes a shorter path; an eighth half-turned.
  auto angle = [&random] {
    float roll = random.Value();
    return roll < 0.125f ? 0.0f : roll < 0.25f ? 180.0f : random.Range(-180.0f, 180.0f);
  };
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    Shape2D box = Shape2D::Box({random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f)},
                               {random.Range(0.1f, 4.0f), random.Range(0.1f, 4.0f)}, angle());
    Vec2 centre{random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f)};
    Shape2D other =
        random.Value() < 0.5f
            ? Shape2D::Circle(centre, random.Range(0.05f, 2.0f))
            : Shape2D::Box(centre, {random.Range(0.1f, 4.0f), random.Range(0.1f, 4.0f)}, angle());
    // Pairs so close to touching that rounding could go either way are left out.
    bool grown = PolygonCheck(Resized(box, 1.001f), Resized(other, 1.001f));
    bool shrunk = PolygonCheck(Resized(box, 0.999f), Resized(other, 0.999f));
    if (grown != shrunk) continue;
    ++compared;
    ASSERT_EQ(Overlaps(box, other), grown) << "pair " << i;
    ASSERT_EQ(Overlaps(other, box), grown) << "pair " << i << " (swapped)";
  }
  // Keeps the filter above honest: if it began to drop pairs in large numbers, the test would pass
  // while comparing hardly anything. Fewer than 1000 of the 20000 pairs may be left out.
  EXPECT_GT(compared, 19000);
}

}  // namespace
}  // namespace tw::engine
