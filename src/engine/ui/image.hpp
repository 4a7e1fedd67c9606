// A UI image: SVG art drawn into its rectangle (whole, kept in proportion, or as a nine-slice
// panel), or a plain tinted rectangle when it has no art.
#pragma once

#include <string>

#include "engine/ui/graphic.hpp"

namespace tw::engine::ui {

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  ImageType type() const { return type_; }
  // Sliced: `border` in the art's own units (its SVG width and height).
  void SetSliced(Insets border) {
    type_ = ImageType::Sliced;
    border_ = border;
  }
  void SetSimple() { type_ = ImageType::Simple; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  void Draw(UiDrawContext& context) override;

 private:
  void DrawSliced(UiDrawContext& context, const Rect& target, Color color);

  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  Insets border_;
  bool preserveAspect_ = false;
};

}  // namespace tw::engine::ui
