// `--exit-at`: whether the frame just presented is the moment the launch is timed to, and the
// immediate exit there.
#pragma once

#include "app/command_line.hpp"

namespace tw::common {
class AppController;
}

namespace tw::app {

enum class ExitCheck {
  Reached,  // exit now
  Waiting,  // not yet
  Missed,   // start-up has ended without the moment: it will not come
};

// Called after each presented frame. `startUpEnded` and `startUpFailed` are the host's start-up
// state after that frame.
ExitCheck CheckExitMoment(ExitMoment moment, bool startUpEnded, bool startUpFailed,
                          common::AppController& host);

// Flushes the output and ends the process with exit code 0, skipping the quit steps and the
// teardown, which no player waits for.
[[noreturn]] void ExitAtOnce();

}  // namespace tw::app
