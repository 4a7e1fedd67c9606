// Draws one piece of SVG art at its object's world pose, through the world's main camera, in a
// sorting layer and order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/render/draw_types.hpp"
#include "engine/render/sprite_name.hpp"

namespace tw::engine {

struct DrawTarget;
template <typename Drawer>
class DrawerList;

// The art is rasterised at the size it takes on screen (rounded to whole pixels), so it stays
// sharp at any window size; the object's scale multiplies `size`, its rotation about z turns
// the art, a negative x scale mirrors it like `flipX`. Sprites draw at DrawOrder{index of
// their sorting layer, sorting order}, ties in the order they were enabled; sprites entirely
// off screen are skipped. Enabled renderers are kept in a list of their world, drawn by one
// hook of its Render phase.
class SpriteRenderer : public Component {
 public:
  // The art's name under the content folder ("art/ui/gem.svg"); empty draws nothing.
  const std::string& sprite() const { return *sprite_; }
  void SetSprite(std::string_view name) { sprite_ = &SpriteName(name); }
  // In world units before the object's scale.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // Multiplies the art's colours and alpha; animations drive it.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class DrawerList<SpriteRenderer>;
  void Draw(const DrawTarget& target);

  const std::string* sprite_ = &SpriteName({});  // shared by every renderer of that art
  Vec2 size_{1, 1};
  Color color_{255, 255, 255, 255};
  std::string sortingLayerName_{"Default"};
  int sortingOrder_ = 0;
  bool flipX_ = false;
  int drawerIndex_ = -1;  // place in the world's list while enabled
  // The layer's index as last looked up, valid while the world's layers keep that version.
  int layerIndex_ = 0;
  uint32_t layerVersion_ = UINT32_MAX;
};

}  // namespace tw::engine
