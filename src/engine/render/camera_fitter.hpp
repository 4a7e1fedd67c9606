// Keeps a rectangle of the world in view whatever the shape of the output: the camera centres
// on it and its size grows until both the rectangle's width and its height fit.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace tw::engine {

class Camera;

class CameraFitter : public Component {
 public:
  // In world units.
  Vec2 centre;
  Vec2 size{10, 10};

  // Fits the camera on this object now; nothing without one or without an output.
  void Fit();

 protected:
  void Start() override { Fit(); }
  // Every frame, so that a resized window keeps the rectangle in view.
  void LateUpdate() override { Fit(); }
};

}  // namespace tw::engine
