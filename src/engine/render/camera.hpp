// The orthographic camera: which part of the world, in world units (one tile = one unit), the
// output shows, and conversions between world points and screen pixels.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/render/draw_types.hpp"

namespace tw::engine {

class World;

// A ray into the scene, along +z.
struct Ray {
  Vec3 origin;
  Vec3 direction;
};

// A camera's conversions with its viewport, scale and position taken once: drawers convert every
// sprite of a frame through it, where asking the camera would look the backend's output size up
// for each.
struct CameraView {
  PixelSize viewport;
  float pixelsPerUnit = 0;
  Vec3 position;

  Vec2 WorldToScreenPoint(Vec3 world) const {
    Vec2 offset = (world - position).xy() * pixelsPerUnit;
    return {offset.x + viewport.width / 2.0f, offset.y + viewport.height / 2.0f};
  }
  float ToDrawY(float screenY) const { return static_cast<float>(viewport.height) - screenY; }
};

// Centred on its object's world position (its rotation and scale are not used). Screen points
// are in pixels with the origin at the bottom-left of the output and y up, like world points;
// draw lists place rects from the top-left, so a drawer turns y over (ToDrawY).
class Camera : public Component {
 public:
  // Half the height of the view in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight);

  // The output size of the world's backend, unless set (tests, cameras drawing into a part).
  PixelSize viewportSize() const;
  void SetViewportSize(PixelSize size);
  void ClearViewportSize() { viewportOverride_ = {}; }

  // Pixels per world unit; zero while there is no viewport.
  float pixelsPerUnit() const;

  Vec2 WorldToScreenPoint(Vec3 world) const;
  // z = 0; the camera's position while there is no viewport.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  // From the screen point on the camera's plane (its z), looking into the scene.
  Ray ScreenPointToRay(Vec2 screen) const;
  // A screen y (bottom-left origin) as a draw list's y (top-left origin), and back: the same.
  float ToDrawY(float screenY) const;

  // The conversions as they stand now.
  CameraView View() const;

  // The first enabled camera of the world, in the order they were enabled; null when none.
  static Camera* Main(World& world);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  PixelSize viewportOverride_;
};

}  // namespace tw::engine
