// `tilewarden simulate`: plays stages headless at a fixed frame time and reports each as JSON.
#pragma once

#include <iosfwd>

#include "app/command_line.hpp"

namespace tw::app {

// Assembles the application as the game does, without a window or a renderer, starts it, begins
// the current stage and plays `request.stages` stages (after a defeat, the stage the model then
// names; the first stage after a reset of the full policy, which prints a reset line first).
// Prints one JSON object per line for each stage, then a summary line, to `out`; the same seed,
// data and save give the same bytes. Returns 0; 1, with the reason on `err`, when start-up
// fails, a stage cannot begin or a stage runs past the time limit; 2 for bad settings.
int RunSimulate(const Options& options, const SimulateRequest& request, std::ostream& out,
                std::ostream& err);

}  // namespace tw::app
