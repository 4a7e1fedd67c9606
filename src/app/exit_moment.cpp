// The moments of the launch that --exit-at ends the process at.
#include "app/exit_moment.hpp"

#include <cstdio>
#include <cstdlib>

#include "common/app/app_controller.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "game/battle/popups/start_game_view.hpp"

namespace tw::app {

ExitCheck CheckExitMoment(ExitMoment moment, bool startUpEnded, bool startUpFailed,
                          common::AppController& host) {
  if (moment == ExitMoment::FirstFrame) return ExitCheck::Reached;
  // The loading screen steps aside in the frame that start-up ends, so that frame is the first
  // in which the player sees the start popup whole.
  if (!startUpEnded) return ExitCheck::Waiting;
  common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(host.world());
  bool shown = !startUpFailed && popups && popups->IsVisible<game::StartGameView>();
  return shown ? ExitCheck::Reached : ExitCheck::Missed;
}

void ExitAtOnce() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}

}  // namespace tw::app
