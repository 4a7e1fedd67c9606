// The start-up screen's extension: screen sleep and the start failure popup.
#include "game/ui/loading_extension.hpp"

#include "common/app/app_controller.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "game/ui/flow/failed_game_view.hpp"

namespace tw::game {

// Subscribes to the host's two start-up events and reports itself complete, leaving the handlers
// to react to the outcome. Success drops both subscriptions, failure opens FailedGameView, and
// OnDestroy drops whatever is left. The handler ids are 0 while nothing is subscribed.
void LoadingExtension::Initialize(std::function<void()> onComplete,
                                  std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  engine::Application::SetScreenNeverSleeps(true);
  if (common::AppController* host = app()) {
    _initializedHandler = host->OnInitialized.Add([this] { OnInitialized(); });
    _failedHandler = host->OnFailed.Add([this](const std::string& error) { OnFailed(error); });
  }
  // Comes last so that an outcome raised from within this call already finds the handlers in
  // place.
  onComplete();
}

void LoadingExtension::OnInitialized() { Unsubscribe(); }

void LoadingExtension::OnFailed(const std::string& error) {
  if (_failureShown) return;
  common::PopupManager* manager = common::PopupManagerProvider::ActiveManager(world());
  if (!manager) {
    engine::log::Error("No popup manager to show the start failure: {}", error);
    return;
  }
  // Set only once a manager exists: a failure that could merely be logged does not use up the one
  // popup.
  _failureShown = true;
  manager->Open<FailedGameView>().Initialize(error);
}

void LoadingExtension::Unsubscribe() {
  if (common::AppController* host = app()) {
    host->OnInitialized.Remove(_initializedHandler);
    host->OnFailed.Remove(_failedHandler);
  }
  _initializedHandler = _failedHandler = 0;
}

void LoadingExtension::OnDestroy() {
  // The handlers capture this, so they must leave the host's events before the object goes.
  Unsubscribe();
  AppExtension::OnDestroy();
}

}  // namespace tw::game
