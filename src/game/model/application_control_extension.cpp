// Pause and quit handling: the pause is logged, the quit saves the player's progress.
#include "game/model/application_control_extension.hpp"

#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"

namespace tw::game {

// Connects the application's pause and quit events to this extension and saves the game model on
// quit. Initialize keeps the handler ids, and OnDestroy uses them to unsubscribe. The handlers
// capture a raw this, so they must be removed before the object goes away.
void ApplicationControlExtension::Initialize(std::function<void()> onComplete,
                                             std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  _pauseHandler =
      engine::Application::OnPause().Add([this](bool paused) { OnApplicationPause(paused); });
  _quitHandler = engine::Application::OnQuitting().Add([this] { OnApplicationQuit(); });
  onComplete();
}

void ApplicationControlExtension::OnApplicationPause(bool paused) {
  engine::log::Info("Application is going to pause={}", paused ? "True" : "False");
}

void ApplicationControlExtension::OnApplicationQuit() {
  if (_quitHandled) return;
  // Set before the save, so a notification that arrives while saving is ignored as well; a quit
  // without a host or model also counts as handled.
  _quitHandled = true;
  engine::log::Info("Application is going to quit");
  common::AppController* host = app();
  if (GameModel* model = host ? host->GetExtension<GameModel>() : nullptr) model->Save();
}

void ApplicationControlExtension::OnDestroy() {
  engine::Application::OnPause().Remove(_pauseHandler);
  engine::Application::OnQuitting().Remove(_quitHandler);
  AppExtension::OnDestroy();
}

}  // namespace tw::game
