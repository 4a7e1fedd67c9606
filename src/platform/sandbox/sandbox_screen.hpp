// The screens the desktop's sandbox services show in place of a real store's or ad network's:
// a canvas of their own above every canvas of the game, and the labels and buttons on it.
#pragma once

#include <string>

#include "engine/math.hpp"
#include "engine/render/draw_types.hpp"

namespace tw::engine {
class Object;
class World;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace tw::engine

namespace tw::platform {

// Above every canvas the game makes (its popups use 10), so a sandbox screen is always on top.
inline constexpr int kSandboxSortingOrder = 1000;

struct SandboxColors {
  static constexpr engine::Color kDim{0, 0, 0, 170};        // over the game behind a dialog
  static constexpr engine::Color kOverlay{8, 10, 16, 235};  // the ad stand-in's backdrop
  static constexpr engine::Color kPanel{244, 244, 246, 255};
  static constexpr engine::Color kPanelText{30, 34, 44, 255};
  static constexpr engine::Color kNote{92, 98, 112, 255};
  static constexpr engine::Color kLightText{245, 245, 245, 255};
  static constexpr engine::Color kConfirm{36, 120, 60, 255};
  static constexpr engine::Color kNeutral{84, 92, 108, 255};
};

// A root object of `world`'s active scene, kept across content loads, made a portrait canvas
// (1080 × 1920 reference, matched to the screen's aspect) at kSandboxSortingOrder, covered by a
// rectangle of `backdrop` that takes every press so that nothing under it can be used. Call it
// inside a World::BuildScope.
engine::Object& CreateSandboxCanvas(engine::World& world, const char* name, engine::Color backdrop);

// A child of `parent` with a rect transform placed at `anchor` (anchor and pivot) with `size`.
engine::Object& AddSandboxElement(engine::Object& parent, const char* name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size);
// A centred, wrapping label filling `object`.
engine::ui::Label& AddSandboxLabel(engine::Object& object, std::string text, float fontSize,
                                   engine::Color color);
// A plain coloured button with a light caption.
engine::ui::Button& AddSandboxButton(engine::Object& parent, const char* name, const char* caption,
                                     engine::Color color, engine::Vec2 anchor,
                                     engine::Vec2 position, engine::Vec2 size);

}  // namespace tw::platform
