// The shop popup: gem packs and the free-gems video; the battle is paused while it is open.
#pragma once

#include "common/app/app_controller.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class ShopView : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(ShopView, PopupWrapper<common::AppController>)

 public:
  // Base open, then the battle pauses.
  void OnOpenPopup(common::PopupArgs args) override;
  // Base close, then the battle resumes.
  void OnClosePopup() override;
};

}  // namespace tw::game
