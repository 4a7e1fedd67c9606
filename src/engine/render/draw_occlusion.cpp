// Finding the last command of a frame that covers the whole output.
#include "engine/render/draw_occlusion.hpp"

namespace tw::engine {
namespace {
// Whole pixels as the renderer fills them; a rectangle short of an edge by a fraction of a pixel
// may leave that row or column undrawn, so it does not count.
bool CoversOutput(const Rect& rect, PixelSize output) {
  return rect.x <= 0 && rect.y <= 0 && rect.x + rect.w >= static_cast<float>(output.width) &&
         rect.y + rect.h >= static_cast<float>(output.height);
}

bool ClipsNothing(const DrawCommand* clip, PixelSize output) {
  return !clip || clip->rect.w < 0 || CoversOutput(clip->rect, output);
}
}  // namespace

VisibleCommands FindVisibleCommands(std::span<const DrawCommand> commands, PixelSize output) {
  VisibleCommands visible;
  const DrawCommand* clip = nullptr;  // the clip in force at the command looked at
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& command = commands[i];
    bool covers = false;
    switch (command.kind) {
      case DrawKind::Clip:
        clip = command.rect.w < 0 ? nullptr : &command;
        break;
      case DrawKind::Clear:
        covers = true;  // a clear ignores the clip
        break;
      case DrawKind::FillRect:
        covers = command.color.a == 255 && ClipsNothing(clip, output) &&
                 CoversOutput(command.rect, output);
        break;
      default:
        break;
    }
    if (covers) visible = {.first = i, .covering = true, .clip = clip};
  }
  return visible;
}

}  // namespace tw::engine
