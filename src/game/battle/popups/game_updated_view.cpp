// The update popup.
#include "game/battle/popups/game_updated_view.hpp"

#include "engine/application.hpp"

namespace tw::game {

// Joins the fixed store prefix to the identifier the running application reports, so the button
// leads to this application's own page.
std::string GameUpdatedView::StorePageAddress() {
  return kStorePagePrefix + engine::Application::identifier();
}

void GameUpdatedView::OnconfirmButtonClick() {
  engine::Application::OpenURL(StorePageAddress());
  OnClosePopup();
}

}  // namespace tw::game
