// What a hero card shows and what its tap does.
#include "game/ui/hero_items/cell_hero.hpp"

#include "engine/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/hero_items/hero_scroll_view.hpp"
#include "game/ui/hero_items/sprite_lookup.hpp"

namespace tw::game {

// Fills a card from the entry its list holds and turns a tap into the list's shared callback. The
// handler added by InitializeCell reads the index and the hero at the time of the tap, so a card
// reused for another entry reports the current one. Until UpdateContent has stored an entry, a tap
// does nothing.
void CellHero::InitializeCell() {
  if (button) button->onClick().Add([this] { OnButtonClick(); });
}

void CellHero::OnButtonClick() {
  if (list == nullptr || !heroData) return;
  const auto& callback = list->context().OnCellClicked;
  if (callback) callback(index(), heroData->DefId());
}

void CellHero::UpdateContent(int itemIndex) {
  const HeroItemListData* item = list ? list->ItemAt(itemIndex) : nullptr;
  if (item == nullptr) return;
  // This copy shares ownership of the definition, so it stays valid after the list replaces its
  // entries.
  heroData = *item;
  if (message) message->SetText(item->Name());
  if (image) {
    std::string sprite = FindSpriteNamed(heroImages, item->AssetName());
    image->SetSprite(sprite);
    image->SetEnabled(!sprite.empty());
  }
  if (selectedFrame) selectedFrame->SetEnabled(list->context().SelectedIndex == itemIndex);
}

void CellHero::UpdatePosition(float normalizedPosition, engine::Vec2) {
  auto* rect = object().GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr) return;
  engine::Vec2 position = rect->anchoredPosition();
  rect->SetAnchoredPosition({position.x + normalizedPosition, position.y});
}

}  // namespace tw::game
