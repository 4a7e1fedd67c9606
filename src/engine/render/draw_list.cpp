// The draw list: commands inserted in draw order into storage that outlives the frame.
#include "engine/render/draw_list.hpp"

#include <algorithm>

namespace tw::engine {

namespace {
DrawCommand Shape(DrawKind kind, const Rect& rect, Color color, DrawOrder order) {
  DrawCommand command;
  command.kind = kind;
  command.order = order;
  command.color = color;
  command.rect = rect;
  return command;
}
}  // namespace

void DrawList::Clear(Color color) { Add(Shape(DrawKind::Clear, {}, color, DrawOrder::First())); }

void DrawList::FillRect(const Rect& rect, Color color, DrawOrder order) {
  Add(Shape(DrawKind::FillRect, rect, color, order));
}

void DrawList::OutlineRect(const Rect& rect, Color color, DrawOrder order) {
  Add(Shape(DrawKind::OutlineRect, rect, color, order));
}

void DrawList::Text(FontId font, std::string_view text, Vec2 at, Color color, TextAlign align,
                    DrawOrder order) {
  if (text.empty()) return;
  DrawCommand command = Shape(DrawKind::Text, {at.x, at.y, 0, 0}, color, order);
  command.font = font;
  command.align = align;
  command.textOffset = static_cast<uint32_t>(text_.size());
  command.textLength = static_cast<uint32_t>(text.size());
  text_.append(text);
  Add(command);
}

void DrawList::Sprite(TextureId texture, const Rect& rect, Color tint, float rotation,
                      DrawOrder order) {
  if (!texture) return;
  DrawCommand command = Shape(DrawKind::Sprite, rect, tint, order);
  command.texture = texture;
  command.rotation = rotation;
  Add(command);
}

void DrawList::SlicedSprite(TextureId texture, const Rect& rect, Color tint, const Insets& slice,
                            float sliceScale, DrawOrder order) {
  if (!texture) return;
  DrawCommand command = Shape(DrawKind::Sprite, rect, tint, order);
  command.texture = texture;
  command.slice = slice;
  command.sliceScale = sliceScale;
  Add(command);
}

void DrawList::Clip(const std::optional<Rect>& rect, DrawOrder order) {
  Add(Shape(DrawKind::Clip, rect.value_or(Rect{0, 0, -1, -1}), {}, order));
}

void DrawList::Add(const DrawCommand& command) {
  // Most commands arrive in order and go to the end; one that belongs earlier goes after the
  // last command of its own order or lower, which keeps ties in the order they were added.
  if (commands_.empty() || !(command.order < commands_.back().order)) {
    commands_.push_back(command);
    return;
  }
  auto at = std::upper_bound(
      commands_.begin(), commands_.end(), command.order,
      [](const DrawOrder& order, const DrawCommand& c) { return order < c.order; });
  commands_.insert(at, command);
}

void DrawList::Reset() {
  commands_.clear();
  text_.clear();
}

}  // namespace tw::engine
