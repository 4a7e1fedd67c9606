// A popup for trying the reward video and purchase callbacks by hand, opened from the debug
// window only.
#pragma once

#include <string>

#include "common/app/app_controller.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class TestPopup : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(TestPopup, PopupWrapper<common::AppController>)

 public:
  engine::Ref<engine::ui::Button> videoButton;
  engine::Ref<engine::ui::Button> notificationButton;

  // This build has no ad service, so the video always fails, and says why.
  void OnvideoButtonClick();
  void OnnotificationButtonClick() {}
  void OnPurchaseComplete(const std::string& product);
  void OnPurchaseFailed(const std::string& product);

 protected:
  void Awake() override;
};

}  // namespace tw::game
