// The loading screen built from its template at start-up.
#include "common/ui/ui_manager.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::common {

void UIManager::Initialize(std::function<void()> onComplete,
                           std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  if (!loadingScreenTemplate.empty()) ShowLoadingScreen();
  // Runs after the attempt to build the screen, so loading() already has its final answer when the
  // callback asks for it.
  onComplete();
}

void UIManager::ShowLoadingScreen() {
  // The lookup comes first so that a wrong name returns before anything is instantiated.
  const engine::Template* recipe = world().templates().Find(loadingScreenTemplate);
  if (!recipe) {
    engine::log::Error("{}: there is no loading screen template named '{}'.", object().name(),
                       loadingScreenTemplate);
    return;
  }
  engine::Object& screen = world().templates().Instantiate(*recipe, &object());
  _loadingScreen = screen.GetComponentInChildren<AbstractLoadingScreen>(true);
  // Without the component loading() stays null, so users of it must expect null even when a
  // template name was set and found.
  if (!_loadingScreen) {
    engine::log::Error("{}: the template '{}' has no loading screen on it.", object().name(),
                       loadingScreenTemplate);
    return;
  }
  _loadingScreen->StartLoading();
}

void UIManager::ShowErrorPopup(int errorCode) { (void)errorCode; }

}  // namespace tw::common
