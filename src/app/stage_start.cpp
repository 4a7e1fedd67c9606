// The battle popups' buttons pressed by the program itself (--autostart, simulate).
#include "app/stage_start.hpp"

#include "common/app/app_controller.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "game/battle/popups/end_game_view.hpp"
#include "game/battle/popups/start_game_view.hpp"

namespace tw::app {
namespace {

// Both press functions find their popup through VisiblePopup, call its click handler directly and
// return whether there was one to press. A missing popup manager and a hidden popup give the same
// null, so callers cannot tell them apart.
template <typename TPopup>
TPopup* VisiblePopup(common::AppController& host) {
  common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(host.world());
  // Visibility is tested first, so Get is reached only for a popup that is showing.
  if (!popups || !popups->IsVisible<TPopup>()) return nullptr;
  return &popups->Get<TPopup>();
}

}  // namespace

bool PressStartButton(common::AppController& host) {
  auto* popup = VisiblePopup<game::StartGameView>(host);
  if (popup) popup->OnstartButtonClick();
  return popup != nullptr;
}

bool PressEndGameButton(common::AppController& host) {
  auto* popup = VisiblePopup<game::EndGameView>(host);
  if (popup) popup->OnstartButtonClick();
  return popup != nullptr;
}

}  // namespace tw::app
