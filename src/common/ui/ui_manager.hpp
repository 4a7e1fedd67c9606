// The UI extension: shows the content's loading screen as soon as start-up begins.
#pragma once

#include <functional>
#include <string>

#include "common/app/app_extension.hpp"
#include "common/ui/abstract_loading_screen.hpp"
#include "engine/ref.hpp"

namespace tw::common {

class UIManager : public AppExtension {
  TW_REGISTER_CLASS(UIManager, AppExtension)

 public:
  // Name of the engine template that builds the loading screen; empty for none.
  std::string loadingScreenTemplate;

  // Builds the loading screen under the manager's object and starts it, when there is a
  // template; completes in every case (a template that is missing or has no loading screen on
  // it is logged).
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // Error popups are the popup manager's; this one shows nothing.
  void ShowErrorPopup(int errorCode);

  // The live loading screen, or null.
  AbstractLoadingScreen* loading() const { return _loadingScreen.get(); }

 private:
  void ShowLoadingScreen();

  engine::Ref<AbstractLoadingScreen> _loadingScreen;
};

}  // namespace tw::common
