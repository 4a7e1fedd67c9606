// The test popup's handlers: each only logs what happened.
#include "game/ui/flow/test_popup.hpp"

#include "engine/log.hpp"

namespace tw::game {

// Connects the two buttons that are present to their handlers, after the base has woken. The video
// button logs a fixed failure, the notification handler is empty, and the purchase callbacks log
// the product they are given without changing any state.
void TestPopup::Awake() {
  PopupWrapper::Awake();
  if (engine::ui::Button* button = videoButton.get())
    button->onClick().Add([this] { OnvideoButtonClick(); });
  if (engine::ui::Button* button = notificationButton.get())
    button->onClick().Add([this] { OnnotificationButtonClick(); });
}

void TestPopup::OnvideoButtonClick() {
  engine::log::Info("Video reward failed: {}", "this build has no ad service");
}

void TestPopup::OnPurchaseComplete(const std::string& product) {
  engine::log::Info("Purchase complete: {}", product);
}

void TestPopup::OnPurchaseFailed(const std::string& product) {
  engine::log::Info("Purchase failed: {}", product);
}

}  // namespace tw::game
