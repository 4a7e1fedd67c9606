// Pause and quit handling: both save the player's progress, the pause is logged.
#include "game/model/application_control_extension.hpp"

#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"

namespace tw::game {

void ApplicationControlExtension::Initialize(std::function<void()> onComplete,
                                             std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  pauseHandler_ =
      engine::Application::OnPause().Add([this](bool paused) { OnApplicationPause(paused); });
  quitHandler_ = engine::Application::OnQuitting().Add([this] { OnApplicationQuit(); });
  onComplete();
}

void ApplicationControlExtension::OnApplicationPause(bool paused) {
  engine::log::Info("Application is going to pause={}", paused ? "True" : "False");
  // A phone may end a game in the background without a quit: what it had is written now.
  if (!paused) return;
  if (GameModel* model = common::ExtensionOf<GameModel>(app())) model->Save();
}

void ApplicationControlExtension::OnApplicationQuit() {
  if (quitHandled_) return;
  quitHandled_ = true;
  engine::log::Info("Application is going to quit");
  if (GameModel* model = common::ExtensionOf<GameModel>(app())) model->Save();
}

void ApplicationControlExtension::OnDestroy() {
  engine::Application::OnPause().Remove(pauseHandler_);
  engine::Application::OnQuitting().Remove(quitHandler_);
  AppExtension::OnDestroy();
}

}  // namespace tw::game
