// The shop popup's pause and resume of the battle.
#include "game/ui/shop/shop_view.hpp"

#include "game/battle/game.hpp"

namespace tw::game {
namespace {

void PauseBattle(common::AppController* host, bool paused) {
  if (Game* battle = common::ExtensionOf<Game>(host)) battle->Pause(paused);
}

}  // namespace

void ShopView::OnOpenPopup(common::PopupArgs args) {
  PopupWrapper::OnOpenPopup(args);
  PauseBattle(app(), true);
}

void ShopView::OnClosePopup() {
  PopupWrapper::OnClosePopup();
  PauseBattle(app(), false);
}

}  // namespace tw::game
