// Which commands of a draw list can be seen at all: an opaque fill over the whole output (a
// loading screen's background) hides everything drawn before it.
#pragma once

#include <cstddef>
#include <span>

#include "engine/render/draw_list.hpp"
#include "engine/render/draw_types.hpp"

namespace tw::engine {

struct VisibleCommands {
  // Commands before this index are covered whole by a later one and need not be drawn.
  size_t first = 0;
  // Whether the command at `first` covers every pixel of the output with its colour.
  bool covering = false;
  // The clip in force at `first`, set by a command that is skipped: the last Clip command before
  // it, or none when clipping is off there.
  const DrawCommand* clip = nullptr;
};

// The commands of `commands` (in draw order) that show in an output of `output` pixels. A clear,
// or an unclipped fill of full alpha that covers every pixel of the output, replaces every pixel
// drawn before it whatever was there.
VisibleCommands FindVisibleCommands(std::span<const DrawCommand> commands, PixelSize output);

}  // namespace tw::engine
