// Keeps the screen awake while the game runs and turns a failed start-up into the start failure
// popup, with the reason.
#pragma once

#include <string>

#include "common/app/app_extension.hpp"
#include "engine/event.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class LoadingExtension : public common::AppExtension {
  TW_REGISTER_CLASS(LoadingExtension, common::AppExtension)

 public:
  // Never lets the screen sleep and listens to the host's start-up from now on; completes at
  // once.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // Start-up completed: nothing more to listen to.
  void OnInitialized();
  // Start-up failed: opens the start failure popup once, with the error text.
  void OnFailed(const std::string& error);

  bool subscribed() const { return initializedHandler_ != 0 || failedHandler_ != 0; }

 protected:
  void OnDestroy() override;

 private:
  void Unsubscribe();

  engine::HandlerId initializedHandler_ = 0;
  engine::HandlerId failedHandler_ = 0;
  bool failureShown_ = false;
};

}  // namespace tw::game
