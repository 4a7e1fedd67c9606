// Sprite renderers through the recording backend: where a sprite lands, its sorting, and which
// renderers draw nothing (disabled, inactive, destroyed, off screen).
#include "engine/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/recorded_sprites.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Checks what sprite renderers add to a recorded frame by comparing draw commands instead of
// pixels. AddSprite puts a renderer on a fresh object and stamps an id into its red channel;
// DrawnIds runs a frame and returns those ids in draw order, while Sprites reads the commands of
// the frame last run, so it needs a world.Step() or DrawnIds() before it. The expected numbers
// rest on a 200 × 100 output at 10 pixels a unit, which puts the world's origin at pixel (100,
// 50).
class SpriteRendererTest : public testing::RecordedFrameTest {
 protected:
  // Identified in the frame by the red of its colour.
  SpriteRenderer& AddSprite(uint8_t id, Vec3 position, std::string layer = "Default",
                            int order = 0) {
    Object& object = world.CreateObject("sprite");
    object.transform().SetPosition(position);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite("art/halves.svg");
    sprite.SetColor({id, 255, 255, 255});
    sprite.SetSortingLayerName(std::move(layer));
    sprite.SetSortingOrder(order);
    return sprite;
  }
};

TEST_F(SpriteRendererTest, ASpriteLandsAtItsWorldPoseInPixels) {
  SpriteRenderer& sprite = AddSprite(1, {2, 1, 0});
  sprite.SetSize({2, 1});
  // The commands are recorded during the step, so the setters above must come first.
  world.Step();
  auto sprites = Sprites();
  ASSERT_EQ(sprites.size(), 1u);
  const DrawCommand& command = *sprites[0];
  // Centre (120, 60) from the bottom-left is (120, 40) from the top-left.
  EXPECT_EQ(command.rect, (Rect{110, 35, 20, 10}));
  EXPECT_EQ(command.color, (Color{1, 255, 255, 255}));
  EXPECT_EQ(command.order, (DrawOrder{0, 0}));
  // Exact comparison works here because an unturned sprite should yield precisely zero.
  EXPECT_EQ(command.rotation, 0);
  EXPECT_FALSE(command.flipX);
  EXPECT_EQ(backend.TextureSize(command.texture), (PixelSize{20, 10}));
}

// The unit-sized sprite takes its parent's scale of (2, 3), giving 20 × 30 pixels centred on (100,
// 50), hence a corner at (90, 35). The angle changes sign because y grows upwards in the world and
// downwards on screen.
TEST_F(SpriteRendererTest, ScaleRotationAndMirroringComeFromTheTransform) {
  Object& parent = world.CreateObject("parent");
  parent.transform().SetLocalScale({2, 3, 1});
  SpriteRenderer& sprite = AddSprite(1, {0, 0, 0});
  sprite.object().SetParent(&parent);
  sprite.object().transform().SetLocalRotation(30);
  world.Step();
  ASSERT_EQ(Sprites().size(), 1u);
  EXPECT_EQ(Sprites()[0]->rect, (Rect{90, 35, 20, 30}));
  EXPECT_FLOAT_EQ(Sprites()[0]->rotation, -30);  // counter-clockwise in the world
  EXPECT_EQ(backend.TextureSize(Sprites()[0]->texture), (PixelSize{20, 30}));

  struct Case {
    float scaleX;
    bool flipX;
    bool mirrored;
  };
  // A negative x scale and flipX each mirror the sprite, so together they cancel: -2 with flipX
  // set draws unmirrored. The parent's scale is what changes, so the sign has to reach the child
  // through the hierarchy.
  for (Case c :
       {Case{2, false, false}, Case{-2, false, true}, Case{2, true, true}, Case{-2, true, false}}) {
    parent.transform().SetLocalScale({c.scaleX, 3, 1});
    sprite.SetFlipX(c.flipX);
    world.Step();
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Sprites()[0]->flipX, c.mirrored) << c.scaleX << " " << c.flipX;
  }
}

TEST_F(SpriteRendererTest, SpritesDrawBySortingLayerThenOrderThenWhenEnabled) {
  // Default keeps index 0 and the named layers follow it, so Back is 1 and Front is 2. The layer
  // outranks the order: id 1 draws last despite its order of -5. Equal keys fall back to creation
  // order, which puts 2 before 6 and 3 before 5.
  SortingLayers::Of(world).Set({"Back", "Front"});
  AddSprite(1, {}, "Front", -5);
  AddSprite(2, {}, "Default", 5);
  AddSprite(3, {}, "Back", -1);
  AddSprite(4, {}, "Default", 0);
  AddSprite(5, {}, "Back", -1);
  AddSprite(6, {}, "Default", 5);
  EXPECT_EQ(DrawnIds(), (std::vector{4, 2, 6, 3, 5, 1}));
  ASSERT_EQ(Sprites().size(), 6u);
  EXPECT_EQ(Sprites().back()->order, (DrawOrder{2, -5}));
  // World sprites must sort below the UI's first layer, or they would cover the interface.
  EXPECT_LT(Sprites().back()->order, (DrawOrder{kUiDrawLayerBase, 0}));
}

TEST_F(SpriteRendererTest, LayersSetLaterAndLayersChangedLaterTakeEffect) {
  SpriteRenderer& moving = AddSprite(1, {}, "Top");
  AddSprite(2, {});
  {
    log::Capture capture;
    EXPECT_EQ(DrawnIds(), (std::vector{1, 2}));  // no such layer yet: drawn in Default
    // A second frame with the layer still unknown must not repeat the warning, so the count below
    // stays at 1.
    DrawnIds();
    EXPECT_EQ(capture.Count(log::Level::Warning, "\"Top\""), 1);
  }
  // The renderer keeps the name it was given, so defining the layer afterwards moves id 1 from
  // Default to layer 1, behind no one but after id 2.
  SortingLayers::Of(world).Set({"Top"});
  EXPECT_EQ(DrawnIds(), (std::vector{2, 1}));
  moving.SetSortingLayerName("Default");
  moving.SetSortingOrder(-1);
  EXPECT_EQ(DrawnIds(), (std::vector{1, 2}));
}

TEST_F(SpriteRendererTest, DisabledInactiveAndDestroyedRenderersDrawNothing) {
  SpriteRenderer& disabled = AddSprite(1, {});
  SpriteRenderer& inactive = AddSprite(2, {});
  SpriteRenderer& destroyed = AddSprite(3, {});
  SpriteRenderer& destroyedObject = AddSprite(4, {});
  AddSprite(5, {});
  EXPECT_EQ(DrawnIds(), (std::vector{1, 2, 3, 4, 5}));

  disabled.SetEnabled(false);
  inactive.object().SetActive(false);
  // This removes the component alone, while the next line removes a whole object; both references
  // are off limits from here on.
  world.Destroy(destroyed);
  world.Destroy(destroyedObject.object());
  EXPECT_EQ(DrawnIds(), std::vector{5});  // gone in the frame they were asked to go
  EXPECT_EQ(DrawnIds(), std::vector{5});

  disabled.SetEnabled(true);
  inactive.object().SetActive(true);
  // Enabling again counts as a new start: 1 and 2 now come after 5, which stayed enabled
  // throughout.
  EXPECT_EQ(DrawnIds(), (std::vector{5, 1, 2}));
}

TEST_F(SpriteRendererTest, SpritesEntirelyOffScreenAreSkipped) {
  // The view spans x in [-10, 10] and y in [-5, 5]; sprites are one unit wide.
  AddSprite(1, {10.4f, 0, 0});      // its left edge is still inside
  AddSprite(2, {10.6f, 0, 0});      // just outside on the right
  AddSprite(3, {0, -5.6f, 0});      // below
  AddSprite(4, {-10.4f, 5.4f, 0});  // the corner of its edge shows
  AddSprite(5, {-30, 40, 0});
  SpriteRenderer& turned = AddSprite(6, {10.6f, 0, 0});
  turned.transform().SetRotation(45);  // its corner reaches back into view
  SpriteRenderer& far = AddSprite(7, {0, 0, 0});
  // Comparisons with NaN are false, so a test that only asks whether a sprite lies beyond an edge
  // would let this one through.
  far.transform().SetPosition({NAN, 0, 0});
  EXPECT_EQ(DrawnIds(), (std::vector{1, 4, 6}));
}

TEST_F(SpriteRendererTest, ArtIsRasterisedAtItsSizeOnScreen) {
  AddSprite(1, {});
  world.Step();
  ASSERT_EQ(Sprites().size(), 1u);
  EXPECT_EQ(backend.TextureSize(Sprites()[0]->texture), (PixelSize{10, 10}));
  // Twice the height over the same view gives 20 pixels a unit, so the texture must be made again
  // at 20 × 20 instead of stretching the 10 × 10 one.
  backend.SetOutputSize({400, 200});  // a window twice as large
  world.Step();
  ASSERT_EQ(Sprites().size(), 1u);
  EXPECT_EQ(Sprites()[0]->rect, (Rect{190, 90, 20, 20}));
  EXPECT_EQ(backend.TextureSize(Sprites()[0]->texture), (PixelSize{20, 20}));
}

TEST_F(SpriteRendererTest, NothingIsDrawnWithoutCameraArtOrAlpha) {
  SpriteRenderer& clear = AddSprite(1, {});
  clear.SetColor({1, 1, 1, 0});
  AddSprite(2, {}).SetSprite("");
  AddSprite(3, {});
  EXPECT_EQ(DrawnIds(), std::vector{3});
  Camera::Main(world)->SetEnabled(false);
  // The element type is spelled out because an empty list gives the compiler nothing to deduce it
  // from.
  EXPECT_EQ(DrawnIds(), std::vector<int>{});
}

}  // namespace
}  // namespace tw::engine
