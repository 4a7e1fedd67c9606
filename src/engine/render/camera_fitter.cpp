// Fitting the camera to the rectangle.
#include "engine/render/camera_fitter.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/transform.hpp"

namespace tw::engine {

// Recomputes the camera's half-height and position from the rectangle and current viewport, so
// repeated calls don't accumulate.
void CameraFitter::Fit() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  PixelSize viewport = camera->viewportSize();
  if (viewport.width <= 0 || viewport.height <= 0) return;
  float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
  // Width needs a half-height of size.x / 2 / aspect: 10 by 10 on 400x800 pixels gives max(5, 10)
  // = 10.
  camera->SetOrthographicSize(std::max(size.y / 2, size.x / 2 / aspect));
  Vec3 position = transform().position();
  // Keeps z, where ScreenPointToRay starts its rays.
  transform().SetPosition({centre.x, centre.y, position.z});
}

}  // namespace tw::engine
