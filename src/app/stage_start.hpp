// Begins a stage without a finger on the screen, by pressing the battle popups' own buttons.
#pragma once

namespace tw::common {
class AppController;
}

namespace tw::app {

// Presses the start button of the visible start popup: the current stage begins and the popup
// closes. False when no start popup is showing.
bool PressStartButton(common::AppController& host);

// The same with the end-of-game popup that a defeat opens: the stage the model now names begins.
bool PressEndGameButton(common::AppController& host);

}  // namespace tw::app
