// The world's 2D physics: queries against a brute-force check on random scenes, layer masks,
// hidden colliders, small buffers, when moves are taken over, touching edges, turned query
// boxes, steady-state allocations, poses that are not finite and far-away colliders.
#include "engine/physics2d/physics2d.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "support/allocation_counter.hpp"

namespace tw::engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

using Hits = std::vector<Collider2D*>;

// Sorts by address, only to give both sides of a comparison the same order. The tests promise
// nothing about the order in which a query reports its hits, apart from it being repeatable.
Hits Sorted(Hits hits) {
  std::sort(hits.begin(), hits.end());
  return hits;
}

class Physics2DTest : public ::testing::Test {
 protected:
  // The pose is set before the component is added, because a collider is filed at the pose it has
  // at that moment. Tests can therefore query a new box without a sync. Moving the transform lines
  // below AddComponent would leave the box filed at the origin until the next one.
  BoxCollider2D& AddBox(Vec2 position, Vec2 size, float degrees = 0, int layer = 0) {
    Object& object = world.CreateObject("box");
    object.transform().SetPosition(Vec3(position));
    object.transform().SetRotation(degrees);
    auto& box = object.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetLayer(layer);
    return box;
  }

  CircleCollider2D& AddCircle(Vec2 position, float radius, int layer = 0) {
    Object& object = world.CreateObject("circle");
    object.transform().SetPosition(Vec3(position));
    auto& circle = object.AddComponent<CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetLayer(layer);
    return circle;
  }

  // The buffer has room for 256 hits, far more than the scenes queried through here hold, so a
  // result is never cut short. Tests about small buffers call the physics directly.
  Hits QueryBox(Vec2 centre, Vec2 size, float degrees = 0, int32_t mask = Physics2D::kAllLayers) {
    std::array<Collider2D*, 256> buffer{};
    int count = physics.OverlapBox(centre, size, degrees, mask, buffer);
    return Sorted(Hits(buffer.begin(), buffer.begin() + count));
  }

  World world;
  // Declared after the world because members are initialised in order, and this reference is taken
  // from the world. The tests reach the same physics that the world's colliders register with.
  Physics2D& physics = Physics2D::Of(world);
};

// --- Random scenes against a brute-force check -------------------------------------------

struct RandomScene {
  const char* what;
  float cellSize;
  uint64_t seed;
};

class Physics2DRandom : public Physics2DTest, public ::testing::WithParamInterface<RandomScene> {
 protected:
  // Fills the world with 300 colliders drawn from the seeded generator, so a failing scene comes
  // back the same on the next run. Adding or removing a random draw anywhere in here changes
  // everything that follows it in the scene.
  void Build() {
    random.InitState(GetParam().seed);
    physics.SetCellSize(GetParam().cellSize);
    for (int i = 0; i < 300; ++i) {
      // Some colliders hang under a turned, scaled parent.
      Object* parent = nullptr;
      if (i % 7 == 0) {
        parent = &world.CreateObject("parent");
        parent->transform().SetPosition({RandomCoordinate(), RandomCoordinate()});
        parent->transform().SetRotation(random.Range(-180.0f, 180.0f));
        parent->transform().SetLocalScale({random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f), 1});
      }
      Object& object = parent ? parent->CreateChild("child") : world.CreateObject("collider");
      objects.push_back(&object);
      Collider2D* collider;
      if (random.Value() < 0.5f) {
        auto& box = object.AddComponent<BoxCollider2D>();
        // Now and then one too wide for cells.
        float most = i % 50 == 0 ? 30.0f : 3.0f;
        box.SetSize({random.Range(0.05f, most), random.Range(0.05f, most)});
        collider = &box;
      } else {
        auto& circle = object.AddComponent<CircleCollider2D>();
        circle.SetRadius(random.Range(0.02f, 1.5f));
        collider = &circle;
      }
      collider->SetLayer(random.Range(0, 32));
      collider->SetOffset({random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)});
      colliders.push_back(collider);
      // Placed only after the component exists, so the collider was first filed at an earlier
      // pose. The sync at the end of the build has to bring all 300 up to date at once.
      Move(object);
    }
    physics.SyncTransforms();
  }

  float RandomCoordinate() { return random.Range(-15.0f, 15.0f); }

  // Sets local values, so a child lands relative to its turned and scaled parent. The scale
  // changes in about three moves of ten and otherwise stays as it was. Its range runs through
  // zero, which brings in mirrored and nearly flat colliders.
  void Move(Object& object) {
    object.transform().SetLocalPosition({RandomCoordinate(), RandomCoordinate()});
    object.transform().SetLocalRotation(random.Range(-180.0f, 180.0f));
    if (random.Value() < 0.3f)
      object.transform().SetLocalScale({random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f), 1});
  }

  // Hides about one collider in ten, by disabling it or its object, and shows others again.
  void ShuffleVisibility() {
    // One roll picks at most one of the two switches: below 0.05 the component, from 0.05 up to
    // 0.1 the object. A collider needs both switches on, so one that was hidden both ways stays
    // hidden until each has been flipped back.
    for (size_t i = 0; i < colliders.size(); ++i) {
      float roll = random.Value();
      if (roll < 0.05f)
        colliders[i]->SetEnabled(!colliders[i]->enabled());
      else if (roll < 0.1f)
        objects[i]->SetActive(!objects[i]->activeSelf());
    }
  }

  // Tests each collider in turn, with no grid involved. It reads the shapes as they are now while
  // a physics query uses those of the last sync, so the two agree only if nothing has moved since
  // SyncTransforms. Both sides rely on WorldShape and Overlaps, so this checks which colliders are
  // found and not the geometry itself.
  Hits BruteForce(const Shape2D& query, int32_t mask) const {
    Hits hits;
    for (Collider2D* collider : colliders)
      if (collider->isActiveAndEnabled() && (mask & (1 << collider->layer())) != 0 &&
          Overlaps(query, collider->WorldShape()))
        hits.push_back(collider);
    return Sorted(hits);
  }

  void CompareQueries(int rounds) {
    // Larger than the 300 colliders of a scene, so a query can never run out of room and fall
    // behind the brute-force list.
    std::array<Collider2D*, 512> buffer{};
    for (int i = 0; i < rounds; ++i) {
      Vec2 centre{RandomCoordinate(), RandomCoordinate()};
      // One query in five takes all layers. The others use 32 random bits, so about half the
      // layers are let through, and the cast keeps the top bit for layer 31.
      int32_t mask =
          random.Value() < 0.2f ? Physics2D::kAllLayers : static_cast<int32_t>(random.NextUInt());
      Shape2D query;
      int count = 0;
      float kind = random.Value();
      if (kind < 0.6f) {
        // Sizes start at zero, so nearly flat query boxes come up too, and three boxes in ten stay
        // upright.
        Vec2 size{random.Range(0.0f, 8.0f), random.Range(0.0f, 8.0f)};
        float degrees = random.Value() < 0.3f ? 0.0f : random.Range(-180.0f, 180.0f);
        query = Shape2D::Box(centre, size, degrees);
        count = physics.OverlapBox(centre, size, degrees, mask, buffer);
      } else if (kind < 0.9f) {
        float radius = random.Range(0.0f, 4.0f);
        query = Shape2D::Circle(centre, radius);
        count = physics.OverlapCircle(centre, radius, mask, buffer);
      } else {
        // A point query has to behave exactly like a circle of radius zero, so that is what the
        // brute-force side tests.
        query = Shape2D::Circle(centre, 0);
        count = physics.OverlapPoint(centre, mask, buffer);
      }
      Hits found = Sorted(Hits(buffer.begin(), buffer.begin() + count));
      // Sorting has put equal pointers side by side, so this catches a collider that was met in
      // several cells and reported more than once. A failed ASSERT leaves only this helper, and
      // the calling test carries on with its next frame.
      ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "each once";
      ASSERT_EQ(found, BruteForce(query, mask)) << "query " << i;
    }
  }

  Random random;
  std::vector<Object*> objects;
  std::vector<Collider2D*> colliders;
};

TEST_P(Physics2DRandom, FindsExactlyWhatABruteForceCheckFinds) {
  Build();
  CompareQueries(300);
  // Each frame moves about half the objects and flips some visibility before a single sync, so
  // moved, unmoved, hidden and newly shown colliders are all mixed in one update. The sync must
  // come before the comparison, since the brute force reads the current transforms.
  for (int frame = 0; frame < 5; ++frame) {
    for (size_t i = 0; i < objects.size(); ++i)
      if (random.Value() < 0.5f) Move(*objects[i]);
    ShuffleVisibility();
    physics.SyncTransforms();
    CompareQueries(100);
  }
}

// The cell size must never change a result, only the way colliders are filed. At 0.37 a typical
// collider spreads over many cells, and at 4 many colliders share one.
INSTANTIATE_TEST_SUITE_P(Scenes, Physics2DRandom,
                         ::testing::Values(RandomScene{"tile cells", 1, 1},
                                           RandomScene{"small cells", 0.37f, 2},
                                           RandomScene{"large cells", 4, 3}));

// --- Layers and hidden colliders --------------------------------------------------------

TEST_F(Physics2DTest, LayerMasksPickTheLayers) {
  // Layer n answers to bit n of the mask. Layer 9 is 1 << 9 = 512, and 511 holds just the bits 0
  // to 8, so it misses. Layer 31 is the sign bit, which is why the smallest int32_t, with that bit
  // alone, picks it.
  auto& enemy = AddCircle({0, 0}, 0.5f, 9);
  auto& top = AddCircle({0, 0}, 0.5f, 31);
  const struct {
    int32_t mask;
    Hits hits;
  } cases[] = {
      {512, {&enemy}},
      {511, {}},
      {~512, {&top}},
      {std::numeric_limits<int32_t>::min(), {&top}},
      {Physics2D::kAllLayers, Sorted({&enemy, &top})},
      {0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(QueryBox({0, 0}, {1, 1}, 0, c.mask), c.hits) << c.mask;
}

TEST_F(Physics2DTest, ALayerChangeTakesEffectAtOnce) {
  auto& circle = AddCircle({0, 0}, 0.5f, 1);
  // No sync follows. The old layer must stop matching and the new one start matching in the very
  // next query.
  circle.SetLayer(2);
  EXPECT_EQ(QueryBox({0, 0}, {1, 1}, 0, 1 << 1), Hits{});
  EXPECT_EQ(QueryBox({0, 0}, {1, 1}, 0, 1 << 2), Hits{&circle});
}

// One way of hiding a collider and, where there is one, the way back. The members are plain
// function pointers, so the lambdas given for them cannot capture anything and receive what they
// need as arguments.
struct HidingCase {
  const char* what;
  void (*hide)(World&, Collider2D&);
  void (*show)(Collider2D&);  // null: hidden for good
};

class Physics2DHiding : public Physics2DTest, public ::testing::WithParamInterface<HidingCase> {};

TEST_P(Physics2DHiding, HiddenCollidersAreNeverFound) {
  Object& parent = world.CreateObject("parent");
  auto& hidden = parent.CreateChild("collider").AddComponent<CircleCollider2D>();
  auto& other = AddCircle({0.2f, 0}, 0.5f);
  GetParam().hide(world, hidden);
  // Asked before any sync or step, so hiding has to take effect at once. That includes the
  // destroyed cases, where the collider itself lives on until the end of the frame. The second
  // circle overlaps the hidden one and shows that only the right collider goes missing.
  EXPECT_EQ(QueryBox({0, 0}, {2, 2}), Hits{&other}) << GetParam().what;
  physics.SyncTransforms();
  world.Step(0.02f);  // destruction happens at the end of the frame
  EXPECT_EQ(QueryBox({0, 0}, {2, 2}), Hits{&other}) << GetParam().what << ", a frame later";
  // The destroyed cases must end here: the step above has carried out the destruction, so the
  // reference to the hidden collider may no longer be used.
  if (!GetParam().show) return;
  GetParam().show(hidden);
  EXPECT_EQ(QueryBox({0, 0}, {2, 2}), Sorted({&hidden, &other})) << GetParam().what << ", shown";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Physics2DHiding,
    ::testing::Values(
        HidingCase{"disabled", [](World&, Collider2D& c) { c.SetEnabled(false); },
                   [](Collider2D& c) { c.SetEnabled(true); }},
        HidingCase{"inactive object", [](World&, Collider2D& c) { c.object().SetActive(false); },
                   [](Collider2D& c) { c.object().SetActive(true); }},
        HidingCase{"inactive parent",
                   [](World&, Collider2D& c) { c.object().parent()->SetActive(false); },
                   [](Collider2D& c) { c.object().parent()->SetActive(true); }},
        HidingCase{"destroyed", [](World& w, Collider2D& c) { w.Destroy(c); }, nullptr},
        HidingCase{"object destroyed", [](World& w, Collider2D& c) { w.Destroy(c.object()); },
                   nullptr},
        HidingCase{"parent destroyed",
                   [](World& w, Collider2D& c) { w.Destroy(*c.object().parent()); }, nullptr}));

TEST_F(Physics2DTest, CollidersAddedToAnInactiveObjectWaitUntilItIsActive) {
  Object& object = world.CreateObject("later");
  object.SetActive(false);
  auto& circle = object.AddComponent<CircleCollider2D>();
  EXPECT_EQ(QueryBox({0, 0}, {1, 1}), Hits{});
  object.SetActive(true);
  EXPECT_EQ(QueryBox({0, 0}, {1, 1}), Hits{&circle});
  // Switching the object on must register the collider exactly once.
  EXPECT_EQ(physics.colliderCount(), 1u);
}

// --- Buffers ----------------------------------------------------------------------------

TEST_F(Physics2DTest, ASmallBufferTakesSomeHitsEachOnceAndTheSameEachTime) {
  Hits all;
  // Circles of radius 0.4 stand 0.3 apart from x = 0 to 2.7, so neighbours overlap and all ten lie
  // within the query, which spans x from -1.5 to 4.5.
  for (int i = 0; i < 10; ++i) all.push_back(&AddCircle({0.3f * static_cast<float>(i), 0}, 0.4f));
  // One long box across many cells, so that it is met in each of them.
  all.push_back(&AddBox({1.5f, 0}, {5, 0.2f}));
  all = Sorted(all);
  // Covers no room at all, too little, exactly enough for the 11 colliders, and room to spare. The
  // count is the number of entries written, not the number of colliders that overlap, so a full
  // buffer does not tell whether there were more.
  for (size_t capacity : {0u, 1u, 4u, 11u, 20u}) {
    std::vector<Collider2D*> buffer(capacity, nullptr);
    int count = physics.OverlapBox({1.5f, 0}, {6, 2}, 0, Physics2D::kAllLayers, buffer);
    ASSERT_EQ(count, static_cast<int>(std::min<size_t>(capacity, all.size())));
    Hits found = Sorted(Hits(buffer.begin(), buffer.begin() + count));
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "each once";
    // std::includes needs both ranges sorted by the same order, which Sorted has seen to. It holds
    // when each reported collider is one of those expected.
    EXPECT_TRUE(std::includes(all.begin(), all.end(), found.begin(), found.end()));
    std::vector<Collider2D*> again(capacity, nullptr);
    physics.OverlapBox({1.5f, 0}, {6, 2}, 0, Physics2D::kAllLayers, again);
    // Compares the whole buffers, not just the hits. Both start out null, so with a capacity of 20
    // the nine entries past the hits must be equal as well.
    EXPECT_EQ(again, buffer) << "the same ones in the same order";
  }
}

// --- When moves are taken over ----------------------------------------------------------

TEST_F(Physics2DTest, QueriesSeeThePosesOfTheLastSync) {
  auto& box = AddBox({0, 0}, {1, 1});
  box.transform().SetPosition({5, 5, 0});
  EXPECT_EQ(QueryBox({0, 0}, {1, 1}), Hits{&box}) << "moved, not synced: still where it was";
  EXPECT_EQ(QueryBox({5, 5}, {1, 1}), Hits{});
  physics.SyncTransforms();
  EXPECT_EQ(QueryBox({0, 0}, {1, 1}), Hits{});
  EXPECT_EQ(QueryBox({5, 5}, {1, 1}), Hits{&box});
}

TEST_F(Physics2DTest, TurnsAndScalesAreTakenOverAtTheSync) {
  // Upright, the box reaches only 0.1 up from the origin, so the probe at y = 1.5 misses. A
  // quarter turn makes it reach y = 2 and the probe hits. Halving its length brings the reach down
  // to 1, and the probe misses again. Each change shows only after its sync.
  auto& box = AddBox({0, 0}, {4, 0.2f});
  box.transform().SetRotation(90);
  EXPECT_EQ(QueryBox({0, 1.5f}, {0.1f, 0.1f}), Hits{});
  physics.SyncTransforms();
  EXPECT_EQ(QueryBox({0, 1.5f}, {0.1f, 0.1f}), Hits{&box});
  box.transform().SetLocalScale({0.5f, 1, 1});
  EXPECT_EQ(QueryBox({0, 1.5f}, {0.1f, 0.1f}), Hits{&box});
  physics.SyncTransforms();
  EXPECT_EQ(QueryBox({0, 1.5f}, {0.1f, 0.1f}), Hits{});
}

TEST_F(Physics2DTest, AParentsMoveIsTakenOverForItsChildren) {
  Object& parent = world.CreateObject("parent");
  auto& circle = parent.CreateChild("child").AddComponent<CircleCollider2D>();
  parent.transform().SetPosition({3, 0, 0});
  physics.SyncTransforms();
  // The child itself was never touched. Its world pose changed only through the parent, and the
  // sync must still notice it.
  EXPECT_EQ(QueryBox({3, 0}, {0.5f, 0.5f}), Hits{&circle});
  parent.transform().SetPosition({6, 0, 0});  // twice between syncs
  parent.transform().SetPosition({9, 0, 0});
  physics.SyncTransforms();
  EXPECT_EQ(QueryBox({9, 0}, {0.5f, 0.5f}), Hits{&circle});
  EXPECT_EQ(QueryBox({3, 0}, {0.5f, 0.5f}), Hits{});
}

TEST_F(Physics2DTest, EnablingAndShapeChangesFileAtThePoseOfThatMoment) {
  auto& box = AddBox({0, 0}, {1, 1});
  box.SetEnabled(false);
  box.transform().SetPosition({4, 0, 0});
  // Enabling files the box from its current transform, so the move made while it was disabled
  // counts without a sync.
  box.SetEnabled(true);
  EXPECT_EQ(QueryBox({4, 0}, {1, 1}), Hits{&box}) << "enabled where it is now";
  box.transform().SetPosition({8, 0, 0});
  // A new size files the box again from its current transform, and so takes the pending move from
  // 4 to 8 along. The old place must be empty afterwards, or the box would be left in two places.
  box.SetSize({2, 2});
  EXPECT_EQ(QueryBox({8, 0}, {0.1f, 0.1f}), Hits{&box}) << "re-filed by the new size";
  EXPECT_EQ(QueryBox({4, 0}, {1, 1}), Hits{});
}

// Infinity is turned down along with zero, negative numbers and NaN, although it is above zero.
// All four fall back to a cell size of 1, while a valid size is kept as given.
TEST(Physics2DSettings, CellSizesThatAreNotAboveZeroGiveTheDefault) {
  for (float bad : {0.0f, -1.0f, kNaN, kInfinity})
    EXPECT_FLOAT_EQ(Physics2D(Physics2D::Settings{bad}).settings().cellSize, 1) << bad;
  EXPECT_FLOAT_EQ(Physics2D(Physics2D::Settings{0.5f}).settings().cellSize, 0.5f);
}

TEST_F(Physics2DTest, ANewCellSizeKeepsThePosesOfTheLastSync) {
  auto& box = AddBox({0, 0}, {1, 1});
  box.transform().SetPosition({5, 0, 0});
  // Changing the cell size files all colliders again, but from the shapes of the last sync and not
  // from the current transforms. The box is therefore still found at 0 although its transform says
  // 5. The pending move must not be lost either: the sync further down still delivers it.
  physics.SetCellSize(0.25f);
  EXPECT_EQ(QueryBox({0, 0}, {1, 1}), Hits{&box});
  physics.SetCellSize(0);  // refused
  EXPECT_FLOAT_EQ(physics.settings().cellSize, 0.25f);
  physics.SyncTransforms();
  EXPECT_EQ(QueryBox({5, 0}, {1, 1}), Hits{&box});
}

// --- Shapes at the edge -----------------------------------------------------------------

TEST_F(Physics2DTest, TouchingEdgesCountAsOverlap) {
  // Edges on cell lines and inside cells, boxes and circles.
  auto& box = AddBox({1.5f, 0}, {1, 1});        // from x = 1
  auto& circle = AddCircle({-1.25f, 0}, 0.5f);  // to x = -0.75
  // The touching cases use fractions that a float holds exactly, so no rounding moves an edge:
  // 0.125 - 0.875 is -0.75 and 0.125 + 0.875 is 1. The near misses fall just short, as 1.49 / 2 =
  // 0.745 does of the circle's edge at -0.75, and 0.75 - 0.245 = 0.505 does of the box's top at
  // 0.5.
  const struct {
    Vec2 centre, size;
    Hits hits;
  } cases[] = {
      {{0.125f, 0}, {1.75f, 1}, Sorted({&box, &circle})},  // from -0.75 to 1
      {{0, 0}, {1.5f, 1.5f}, {&circle}},
      {{0, 0}, {1.49f, 1.49f}, {}},
      {{2.5f, 0}, {1, 1}, {&box}},     // along the far side, on a cell line
      {{1.5f, 0.5f}, {1, 0}, {&box}},  // a flat box along the top edge
      {{1.5f, 0.75f}, {1, 0.49f}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QueryBox(c.centre, c.size), c.hits) << c.centre.x << ", " << c.size.x;
}

TEST_F(Physics2DTest, ATurnedQueryBoxFindsOnlyWhatItCovers) {
  auto& inCorner = AddBox({1.2f, 1.2f}, {0.4f, 0.4f});  // in the upright box's corner
  auto& onAxis = AddCircle({1.35f, 0}, 0.1f);           // past the upright box's side
  // Upright, the query reaches 1.2 along each axis, which covers the box starting at (1, 1) but
  // not the circle starting at x = 1.25. Turned by 45 degrees it covers |x| + |y| up to about 1.7:
  // the circle is now within reach, while the box's nearest corner adds up to 2.
  EXPECT_EQ(QueryBox({0, 0}, {2.4f, 2.4f}, 0), Hits{&inCorner});
  EXPECT_EQ(QueryBox({0, 0}, {2.4f, 2.4f}, 45), Hits{&onAxis});
  EXPECT_EQ(QueryBox({0, 0}, {2.4f, 2.4f}, 405), Hits{&onAxis}) << "a whole turn more";
  EXPECT_EQ(QueryBox({1.2f, 1.2f}, {4, 0.1f}, -45), Hits{&inCorner}) << "a thin turned box";
}

TEST_F(Physics2DTest, CirclesAndPointsQueryToo) {
  auto& box = AddBox({0, 0}, {2, 2});
  auto& circle = AddCircle({3, 0}, 0.5f);
  std::array<Collider2D*, 4> buffer{};
  // The query spans x from 1 to 3, so it just touches the box's right edge and overlaps the
  // circle, which starts at 2.5.
  EXPECT_EQ(physics.OverlapCircle({2, 0}, 1, Physics2D::kAllLayers, buffer), 2);
  // Near the box's corner the bounds overlap, but the corner at (1, 1) is about 0.57 away, which
  // is more than the radius of 0.5.
  EXPECT_EQ(physics.OverlapCircle({1.4f, 1.4f}, 0.5f, Physics2D::kAllLayers, buffer), 0);
  ASSERT_EQ(physics.OverlapPoint({1, 1}, Physics2D::kAllLayers, buffer), 1);
  EXPECT_EQ(buffer[0], &box);
  ASSERT_EQ(physics.OverlapPoint({3.5f, 0}, Physics2D::kAllLayers, buffer), 1);
  EXPECT_EQ(buffer[0], &circle);
  EXPECT_EQ(physics.OverlapPoint({3.5f, 0.1f}, Physics2D::kAllLayers, buffer), 0);
}

// --- Steady state -----------------------------------------------------------------------

TEST_F(Physics2DTest, NothingAllocatesOnceWarm) {
  // A board of 20 by 20, circles and boxes in turn, all on layer 9. That is the layer the mask 512
  // asks for in the queries below.
  std::vector<Collider2D*> colliders;
  for (int i = 0; i < 400; ++i) {
    float x = static_cast<float>(i % 20), y = static_cast<float>(i / 20);
    colliders.push_back(i % 2 ? static_cast<Collider2D*>(&AddCircle({x, y}, 0.3f, 9))
                              : &AddBox({x, y}, {0.5f, 0.5f}, 0, 9));
  }
  std::array<Collider2D*, 100> buffer{};
  // Every frame moves all colliders along a loop of eight frames across cells, turns them,
  // hides and shows some and runs queries; the loop's cells are all used in the warm-up.
  auto frame = [&](int step) {
    float phase = static_cast<float>(step % 8);
    for (size_t i = 0; i < colliders.size(); ++i) {
      Transform& transform = colliders[i]->transform();
      transform.SetPosition({static_cast<float>(i % 20) + 0.4f * phase,
                             static_cast<float>(i / 20) + 0.1f * phase, 0});
      transform.SetRotation(10 * phase);
      // Every fifth collider is on in even steps and off in odd ones. This repeats every two steps
      // and so fits into the loop of eight, which means the warm-up has seen every combination of
      // pose and visibility that comes later.
      if (i % 5 == 0) colliders[i]->SetEnabled(step % 2 == 0);
    }
    physics.SyncTransforms();
    for (int q = 0; q < 50; ++q)
      physics.OverlapBox({static_cast<float>(q % 20), static_cast<float>(q % 20)}, {3, 3},
                         static_cast<float>(q), 512, buffer);
    physics.OverlapCircle({5, 5}, 4, Physics2D::kAllLayers, buffer);
    world.Step(0.02f);  // the world's own lists of enabled components settle in its frame
  };
  // Two full loops let the containers grow to their final size. The counter is created only
  // afterwards, and the 32 measured frames are four more loops over the same poses. A new kind of
  // movement in the frame must also repeat every eight steps, or it may need storage the warm-up
  // never made.
  for (int step = 0; step < 16; ++step) frame(step);
  tw::testing::AllocationCounter allocations;
  for (int step = 0; step < 32; ++step) frame(step);
  EXPECT_EQ(allocations.count(), 0u);
}

// A query that meets more colliders than any before it, here every one of them in one cell
// and then through the whole-board path, still allocates nothing.
TEST_F(Physics2DTest, AQueryMeetingMoreCollidersThanEverAllocatesNothing) {
  for (int i = 0; i < 300; ++i) AddBox({0, 0}, {0.5f, 0.5f});
  physics.SyncTransforms();
  std::vector<Collider2D*> buffer(300);
  // This query finds none of the boxes, so it cannot have made room for 300 of them. Room for the
  // larger queries must already be there from adding the colliders and syncing. The result buffer
  // is created before the counter for the same reason, so that its own allocation is not counted.
  ASSERT_EQ(physics.OverlapPoint({5, 5}, Physics2D::kAllLayers, buffer), 0);
  tw::testing::AllocationCounter allocations;
  EXPECT_EQ(physics.OverlapPoint({0, 0}, Physics2D::kAllLayers, buffer), 300);
  EXPECT_EQ(physics.OverlapBox({0, 0}, {1e6f, 1e6f}, 0, Physics2D::kAllLayers, buffer), 300);
  EXPECT_EQ(allocations.count(), 0u);
}

// --- Numbers that are not finite, and far-away colliders --------------------------------

TEST_F(Physics2DTest, CollidersWithPosesThatAreNotFiniteAreKeptOutUntilTheyAreAgain) {
  auto& box = AddBox({0, 0}, {1, 1});
  auto& circle = AddCircle({0, 0}, 0.5f);
  // Each case spoils one property with NaN or infinity. The rotation case touches the box alone.
  const struct {
    const char* what;
    void (*spoil)(BoxCollider2D&, CircleCollider2D&);
  } cases[] = {
      {"position",
       [](BoxCollider2D& b, CircleCollider2D& c) {
         b.transform().SetPosition({kNaN, 0, 0});
         c.transform().SetPosition({0, kInfinity, 0});
       }},
      {"rotation", [](BoxCollider2D& b, CircleCollider2D&) { b.transform().SetRotation(kNaN); }},
      {"scale",
       [](BoxCollider2D& b, CircleCollider2D& c) {
         b.transform().SetLocalScale({kInfinity, 1, 1});
         c.transform().SetLocalScale({1, kNaN, 1});
       }},
      {"size",
       [](BoxCollider2D& b, CircleCollider2D& c) {
         b.SetSize({1, kNaN});
         c.SetRadius(kInfinity);
       }},
      {"offset",
       [](BoxCollider2D& b, CircleCollider2D& c) {
         b.SetOffset({kInfinity, 0});
         c.SetOffset({0, -kInfinity});
       }},
  };
  // Never spoilt itself, and overlapping both of the others. It shows that a bad neighbour does
  // not disturb the colliders around it.
  auto& witness = AddCircle({0.1f, 0}, 0.5f);
  for (const auto& c : cases) {
    c.spoil(box, circle);
    physics.SyncTransforms();
    for (Collider2D* spoilt : {static_cast<Collider2D*>(&box), static_cast<Collider2D*>(&circle)})
      if (!spoilt->WorldShape().IsFinite()) {
        Hits hits = QueryBox({0, 0}, {1e6f, 1e6f});
        EXPECT_EQ(std::count(hits.begin(), hits.end(), spoilt), 0) << c.what;
      }
    Hits nearby = QueryBox({0, 0}, {1, 1});
    EXPECT_EQ(std::count(nearby.begin(), nearby.end(), &witness), 1) << c.what;
    // Finite again: found again.
    for (Collider2D* collider :
         {static_cast<Collider2D*>(&box), static_cast<Collider2D*>(&circle)}) {
      // Puts back every property, whichever one was spoilt, so that each case starts from the same
      // scene. The sync is needed before the transforms count again.
      collider->transform().SetPosition({0, 0, 0});
      collider->transform().SetRotation(0);
      collider->transform().SetLocalScale({1, 1, 1});
      collider->SetOffset({0, 0});
    }
    box.SetSize({1, 1});
    circle.SetRadius(0.5f);
    physics.SyncTransforms();
    EXPECT_EQ(QueryBox({0, 0}, {1, 1}), Sorted({&box, &circle, &witness})) << c.what;
  }
  // Colliders that were kept out are still registered, and coming back did not register them a
  // second time.
  EXPECT_EQ(physics.colliderCount(), 3u);
}

TEST_F(Physics2DTest, QueriesWithNumbersThatAreNotFiniteFindNothing) {
  AddBox({0, 0}, {1, 1});
  // Each case is a 1 by 1 box right over the collider with a single number spoilt, so an empty
  // result can only be due to that number.
  const struct {
    Vec2 centre, size;
    float degrees;
  } cases[] = {
      {{kNaN, 0}, {1, 1}, 0},      {{0, kInfinity}, {1, 1}, 0}, {{0, 0}, {kNaN, 1}, 0},
      {{0, 0}, {1, kInfinity}, 0}, {{0, 0}, {1, 1}, kNaN},      {{0, 0}, {1, 1}, kInfinity},
  };
  for (const auto& c : cases) EXPECT_EQ(QueryBox(c.centre, c.size, c.degrees), Hits{});
  std::array<Collider2D*, 4> buffer{};
  EXPECT_EQ(physics.OverlapCircle({0, 0}, kNaN, Physics2D::kAllLayers, buffer), 0);
  EXPECT_EQ(physics.OverlapCircle({0, kNaN}, 1, Physics2D::kAllLayers, buffer), 0);
  EXPECT_EQ(physics.OverlapPoint({kInfinity, 0}, Physics2D::kAllLayers, buffer), 0);
}

TEST_F(Physics2DTest, FarAwayCollidersCostNoHugeGrid) {
  auto& near = AddCircle({0.5f, 0.5f}, 0.25f);  // inside one chunk of cells
  // Floats this large are 64 apart, so adding or taking away the radius of 0.5 changes nothing and
  // the circle's bounds shrink to a single point. It must be found all the same.
  auto& billion = AddCircle({1e9f, 1e9f}, 0.5f);
  auto& beyond = AddBox({1e30f, -1e30f}, {1, 1});
  auto& beyondToo = AddBox({2e30f, -1e30f}, {1, 1});
  // One chunk for the near circle, one for the distant one and one shared by both boxes past the
  // grid's reach. The space between them must cost nothing.
  EXPECT_LE(physics.gridChunkCount(), 3u);
  EXPECT_EQ(QueryBox({0.5f, 0.5f}, {1, 1}), Hits{&near});
  EXPECT_EQ(QueryBox({1e9f, 1e9f}, {1, 1}), Hits{&billion});
  // Past the grid's reach they share edge cells, and the exact tests still tell them apart.
  EXPECT_EQ(QueryBox({1e30f, -1e30f}, {1, 1}), Hits{&beyond});
  EXPECT_EQ(QueryBox({2e30f, -1e30f}, {1, 1}), Hits{&beyondToo});
  // A query reaching everything looks at the colliders instead of the cells between.
  EXPECT_EQ(QueryBox({0, 0}, {1e31f, 1e31f}), Sorted({&near, &billion, &beyond, &beyondToo}));
}

TEST_F(Physics2DTest, HugeCollidersAreFoundAnywhereInside) {
  auto& wide = AddBox({0, 0}, {1000, 1000}, 30);
  auto& small = AddCircle({100, 100}, 0.5f);
  EXPECT_EQ(QueryBox({100, 100}, {0.5f, 0.5f}), Sorted({&wide, &small}));
  // Seen along the box's own axes this point is about 160 and 323 from the centre, well within the
  // half size of 500, though hundreds of cells away from where the box sits.
  EXPECT_EQ(QueryBox({-300, 200}, {0.5f, 0.5f}), Hits{&wide});
  EXPECT_EQ(QueryBox({700, 0}, {0.5f, 0.5f}), Hits{})
      << "outside the turned box, inside its bounds";
  // The chunks around the origin where the box was filed at its first size, before it grew.
  EXPECT_LE(physics.gridChunkCount(), 5u);
}

}  // namespace
}  // namespace tw::engine
