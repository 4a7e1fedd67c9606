// Runs the game: window or headless, the host's start-up, and the frame loop.
#pragma once

#include "app/command_line.hpp"

namespace tw::app {

// Returns the process exit code.
int RunGame(const Options& options);

}  // namespace tw::app
