// The debug window over the game (drawn when the program runs with --debug): the stage, the
// wave, the play speed and the gold, with buttons that start a new battle, pause or resume it,
// and open the reset confirmation and the test screens, which nothing in the game's flow opens.
#pragma once

#include <string>

#include "common/app/app_extension.hpp"
#include "game/battle/game.hpp"
#include "game/type_module.hpp"

namespace tw::game {

// x, y, width, height in window pixels.
struct DebugWindowRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const DebugWindowRect&) const = default;
};

class DebugHudExtension : public common::AppExtension {
  TW_REGISTER_CLASS(DebugHudExtension, common::AppExtension)

 public:
  TW_EXTENSION_DEPENDENCIES(common::AppExtension, Game)

  // True once the window is drawn: set by Initialize when the world's debug GUI is enabled.
  bool initialized = false;
  // Where the window first opens; afterwards where the player left it.
  DebugWindowRect windowRect{5, 5, 120, 100};
  // The second window, with the tools beyond the stage, the wave, Start and Pause.
  DebugWindowRect toolsRect{5, 115, 120, 220};

  // Adds the window to the debug GUI when that is enabled; completes at once either way.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // The window's contents, for the GUI pass: the stage, the wave, Start and Pause, each at its
  // own place in the window.
  void WindowFunction();
  // The tools window's: speed, gold, Pause/Resume, Reset and the test screens.
  void ToolsWindowFunction();

  // What the window's lines say.
  std::string StageText() const;
  static std::string WaveText() { return "Wave: 1"; }
  std::string SpeedText() const;
  std::string GoldText() const;
  // "Pause" while the battle runs, "Resume" while it is paused.
  std::string PauseButtonText() const;

  void OnStartClick();
  // Pauses the battle (a paused one stays paused).
  void OnPauseClick();
  // The tools window's toggle: pauses a running battle, resumes a paused one.
  void OnPauseOrResumeClick();
  // The reset confirmation, which the HUD opens in the game.
  void OnResetClick();

 protected:
  void OnDestroy() override;

 private:
  Game* battle() const;
  GameModel* model() const;
  template <typename TPopup>
  void OpenPopup();  // by the popup manager; nothing without one

  int windowId_ = 0;
  int toolsWindowId_ = 0;
  bool placed_ = false;       // the window was moved to windowRect once
  bool toolsPlaced_ = false;  // and the tools window to toolsRect
};

}  // namespace tw::game
