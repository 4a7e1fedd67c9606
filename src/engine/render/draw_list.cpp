// The draw list: commands appended into storage that outlives the frame, sorted once when read.
#include "engine/render/draw_list.hpp"

#include <algorithm>

namespace tw::engine {

namespace {
// Turns each drawing call into a DrawCommand and passes it to Add, which numbers it and notes
// whether it arrived out of order. Text bytes go into one shared buffer, and a command refers to
// its own by offset and length. Sort then arranges the commands in place, and Reset empties
// commands and text together, since the offsets mean nothing without the buffer.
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
  // Taken before the append, so it marks where this text starts: with 5 bytes stored, "abc" gets
  // offset 5 and length 3. Offsets stay right when the buffer grows and moves.
  command.textOffset = static_cast<uint32_t>(text_.size());
  command.textLength = static_cast<uint32_t>(text.size());
  text_.append(text);
  Add(command);
}

void DrawList::Sprite(TextureId texture, const Rect& rect, Color tint, float rotation,
                      DrawOrder order, bool flipX) {
  if (!texture) return;
  DrawCommand command = Shape(DrawKind::Sprite, rect, tint, order);
  command.texture = texture;
  command.rotation = rotation;
  command.flipX = flipX;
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
  // A size of -1 by -1 stands for no rect, which keeps it distinct from a clip of zero size.
  Add(Shape(DrawKind::Clip, rect.value_or(Rect{0, 0, -1, -1}), {}, order));
}

void DrawList::Add(DrawCommand command) {
  // The count keeps rising until Reset, even after a Sort, so a later command follows earlier ones
  // of equal order.
  command.sequence = static_cast<uint32_t>(commands_.size());
  // Checking the last command is enough, as the list is in order until the first drop; equal
  // orders do not set the flag.
  if (!commands_.empty() && command.order < commands_.back().order) unsorted_ = true;
  commands_.push_back(command);
}

// An unstable sort on (order, sequence) is the stable sort by order, without the stable sort's
// buffer of a frame's size.
void DrawList::Sort() const {
  std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  unsorted_ = false;
}

void DrawList::Reset() {
  commands_.clear();
  text_.clear();
  unsorted_ = false;
}

}  // namespace tw::engine
