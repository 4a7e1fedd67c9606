// Runs the game: window or headless, the host's start-up, and the frame loop.
#pragma once

#include "app/command_line.hpp"

namespace tw::engine {
class World;
}

namespace tw::app {

// The product's settings and the options that every run shares: headless or not, the data
// folder, the frame time (fixed when headless or given) and the seed.
void ApplyRunOptions(const Options& options, bool headless, engine::World& world);

// Returns the process exit code.
int RunGame(const Options& options);

}  // namespace tw::app
