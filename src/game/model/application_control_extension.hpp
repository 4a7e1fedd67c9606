// Reacts to the application going to the background and back (logged; going saves the game
// model) and to quitting (the game model is saved once).
#pragma once

#include "common/app/app_extension.hpp"
#include "engine/event.hpp"
#include "game/model/game_model.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class ApplicationControlExtension : public common::AppExtension {
  TW_REGISTER_CLASS(ApplicationControlExtension, common::AppExtension)

 public:
  TW_EXTENSION_DEPENDENCIES(common::AppExtension, GameModel)

  // Listens to the application's pause and quit notifications from now on; completes at once.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

 protected:
  void OnDestroy() override;

 private:
  engine::HandlerId pauseHandler_ = 0;
  engine::HandlerId quitHandler_ = 0;
  // The platform raises quit once per run; a second notification must not write again.
  bool quitHandled_ = false;
};

}  // namespace tw::game
