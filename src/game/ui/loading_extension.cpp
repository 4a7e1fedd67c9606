// The start-up screen's extension: screen sleep and the start failure popup.
#include "game/ui/loading_extension.hpp"

#include "common/app/app_controller.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "game/ui/flow/failed_game_view.hpp"

namespace tw::game {

// Turns off screen sleep, then follows the host's start-up through two handlers. Success removes
// both; a failure opens the popup and leaves them in place until destruction.
void LoadingExtension::Initialize(std::function<void()> onComplete,
                                  std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  engine::Application::SetScreenNeverSleeps(true);
  if (common::AppController* host = app()) {
    initializedHandler_ = host->OnInitialized.Add([this] { OnInitialized(); });
    failedHandler_ = host->OnFailed.Add([this](const std::string& error) { OnFailed(error); });
  }
  // Called after subscribing, so that a start-up result raised from within this call is still
  // heard.
  onComplete();
}

void LoadingExtension::OnInitialized() { Unsubscribe(); }

void LoadingExtension::OnFailed(const std::string& error) {
  if (failureShown_) return;
  common::PopupManager* manager = common::PopupManagerProvider::ActiveManager(world());
  if (!manager) {
    engine::log::Error("No popup manager to show the start failure: {}", error);
    return;
  }
  // Set only once a popup manager is found, so a failure that could only be logged does not block
  // a later one from being shown.
  failureShown_ = true;
  manager->Open<FailedGameView>().Initialize(error);
}

void LoadingExtension::Unsubscribe() {
  if (common::AppController* host = app()) {
    host->OnInitialized.Remove(initializedHandler_);
    host->OnFailed.Remove(failedHandler_);
  }
  // Zeroed ids make subscribed() report false, even when there was no host to remove them from.
  initializedHandler_ = failedHandler_ = 0;
}

void LoadingExtension::OnDestroy() {
  Unsubscribe();
  AppExtension::OnDestroy();
}

}  // namespace tw::game
