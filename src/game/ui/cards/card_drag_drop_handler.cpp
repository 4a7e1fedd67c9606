// The drag rules of the cards, the placement lookup and what a successful drop does.
#include "game/ui/cards/card_drag_drop_handler.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/templates.hpp"
#include "engine/timed_step.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/game.hpp"
#include "game/battle/tilemap/background_tilemap.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/gameplan_definition.hpp"
#include "game/data/plan_object_definition.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/cards/cell_static.hpp"

namespace tw::game {
namespace {

// Turns a card's drag into lit cells, a route preview and, on release, a placement. StartDrag
// finds dropDestination and asks the board for the paths the drop would make; Dragging moves the
// lights and switches the preview as the finger enters or leaves the board; EndDrag compares the
// finger's cell with the destination and, on a match, plays the effect and places the card. The
// destination, the paths and the last position describe one drag at a time, so the calls have to
// come as start, drags, end.
engine::TimedStep DestroyLater(engine::World& world, engine::Ref<engine::Object> target,
                               double seconds) {
  co_await engine::WaitSeconds(seconds);
  if (target) world.Destroy(*target);
}

// Lifts a screen position to the three-component form that the highlighter's conversions are
// called with; z is 0.
engine::Vec3 OnScreen(engine::Vec2 position) { return {position.x, position.y, 0}; }

}  // namespace

void CardDragDropHandler::StartDrag(CellStatic&, const std::shared_ptr<CardData>& cardData,
                                    engine::Vec2 position) {
  if (highlighter) {
    highlighter->SetHighlightEnabled(true);
    highlighter->HighlightAt(position, 0);
  }
  lastDragPosition = position;
  // A preview that is still drawn is taken off before its paths are replaced; previewShown_ is
  // then false, so the UpdatePreview below can draw the new paths.
  EndPreview();
  previewPaths_.reset();
  if (!cardData || cardData->effect_1_type != CardData::Effect1Type_Plan_objects) return;
  dropDestination = FindDropDestination(*cardData);
  // Paths are asked for only with a real destination. Otherwise previewPaths_ stays empty, and
  // that alone makes every UpdatePreview of this drag return early.
  if (GameBoard* board = Board(); board && dropDestination != invalidDropDestination)
    previewPaths_ = board->PreviewToggleDestination(dropDestination);
  UpdatePreview(position);
}

// Looked up on each call and not kept. The result is null without a Game extension or while the
// game has no board, so callers test it.
GameBoard* CardDragDropHandler::Board() const {
  Game* game = common::ExtensionOf<Game>(app());
  return game ? game->board.get() : nullptr;
}

// Acts only when the finger crosses the board's edge, which it detects by comparing the present
// state with previewShown_. Moving from outside onto a tile draws the routes once; moving on to
// the next tile matches neither branch, so nothing is redrawn.
void CardDragDropHandler::UpdatePreview(engine::Vec2 position) {
  GameBoard* board = Board();
  if (!board || !highlighter || !previewPaths_) return;
  const bool overBoard =
      board->GetTile(highlighter->ScreenToCellPosition(OnScreen(position))) != nullptr;
  if (overBoard && !previewShown_) board->ShowPathPreview(*previewPaths_);
  if (!overBoard && previewShown_) board->EndPathPreview();
  previewShown_ = overBoard;
}

// Can be called repeatedly: the flag makes a second call do nothing, and it is cleared even when
// there is no board left to erase from.
void CardDragDropHandler::EndPreview() {
  if (!previewShown_) return;
  previewShown_ = false;
  if (GameBoard* board = Board()) board->EndPathPreview();
}

// Follows ids from the card to a cell. For example, if effect_1_id is 7 and plan object 7 may be
// placed on {3, 4}, only 3 is looked for, and the first placement with plan_object_def_id 3, say
// at x 2 and y 5, gives {2, 5, 0}. Each broken link ends in the marker, most with a warning that
// names the card.
engine::Vec3Int CardDragDropHandler::FindDropDestination(const CardData& cardData) const {
  const DefinitionsManager* definitions = DefinitionsManager::Of(app());
  if (!definitions) return invalidDropDestination;
  auto whatToPlace = definitions->GetDefinition<PlanObjectDefinition>(cardData.effect_1_id);
  if (!whatToPlace) {
    engine::log::Warning("Card {} places plan object {}, which is not defined", cardData.def_id,
                         cardData.effect_1_id);
    return invalidDropDestination;
  }
  if (whatToPlace->IsPlaceableOnId().empty()) {
    engine::log::Warning("Plan object {} of card {} may be placed on nothing", whatToPlace->def_id,
                         cardData.def_id);
    return invalidDropDestination;
  }
  // front() needs a non-empty list, which the check above guarantees.
  int32_t target = whatToPlace->IsPlaceableOnId().front();
  if (const auto* placements = definitions->GetDefinitions<PlanPlacementDefinition>()) {
    for (const auto& placement : *placements)
      if (placement && placement->plan_object_def_id == target)
        return {placement->x, placement->y, 0};
  }
  engine::log::Warning("Card {}: no placement holds plan object {}", cardData.def_id, target);
  return invalidDropDestination;
}

void CardDragDropHandler::Dragging(CellStatic&, const std::shared_ptr<CardData>&,
                                   engine::Vec2 position) {
  UpdatePreview(position);
  if (!highlighter) return;
  if (dropDestination == invalidDropDestination) {
    highlighter->HighlightAt(position, 0);
    return;
  }
  // The old finger cell is erased before the new one is lit. The destination is lit last, because
  // the erase puts it out when the finger has just left it.
  highlighter->ClearAt(lastDragPosition, 0);
  highlighter->Highlight(position, 0);
  highlighter->Highlight(dropDestination, 0);
  lastDragPosition = position;
}

void CardDragDropHandler::EndDrag(CellStatic& cellStatic, const std::shared_ptr<CardData>& cardData,
                                  engine::Vec2 position) {
  EndPreview();
  previewPaths_.reset();
  if (highlighter) {
    highlighter->SetHighlightEnabled(false);
    // Without a highlighter the finger's cell cannot be known, so the drag ends without placing
    // anything.
    engine::Vec3Int cell = highlighter->ScreenToCellPosition(OnScreen(position));
    if (cell == dropDestination) {
      PlayEffect(position);
      PlaceCard(cellStatic, cardData);
    }
  }
  // Reset only after PlaceCard, which still reads dropDestination. The next drag relies on the
  // marker: for a card that places no plan object, StartDrag returns without setting a
  // destination.
  lastDragPosition = {-std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()};
  dropDestination = invalidDropDestination;
}

// Needs a highlighter to find the world position; EndDrag calls this inside its own check for one.
void CardDragDropHandler::PlayEffect(engine::Vec2 position) {
  if (selectionFinishedEffectTemplate.empty()) return;
  engine::Object* effect = world().templates().Instantiate(selectionFinishedEffectTemplate);
  if (!effect) return;
  effect->transform().SetPosition(highlighter->ScreenToWorldPosition(OnScreen(position)));
  // The wait goes on after this call returns, so the effect is held by a Ref, which DestroyLater
  // tests before it destroys the object.
  StartTimedStep(DestroyLater(world(), engine::Ref<engine::Object>(effect), kEffectSeconds));
}

void CardDragDropHandler::PlaceCard(CellStatic& cellStatic,
                                    const std::shared_ptr<CardData>& cardData) {
  // One copy of the cell serves all the steps below, whatever happens to the member meanwhile.
  engine::Vec3Int destination = dropDestination;
  world().Destroy(cellStatic.object());
  if (GameModel* model = common::ExtensionOf<GameModel>(app())) model->CardPlaced(cardData);
  // Has to come before ShowPlacedObject, which draws only on a tile whose content is already
  // Destination.
  if (Game* battle = Game::Of(world())) battle->SpawnDestination(destination);
  ShowPlacedObject(destination, *cardData);
  if (Game* game = common::ExtensionOf<Game>(app())) game->BeginNewGame();
}

void CardDragDropHandler::ShowPlacedObject(engine::Vec3Int cell, const CardData& cardData) {
  // The board draws its plan objects' art once when it is built: the placed one is drawn over
  // the cell it now holds, once the board has taken it as a destination.
  GameBoard* board = Board();
  const DefinitionsManager* definitions = DefinitionsManager::Of(app());
  if (!board || !definitions) return;
  GameTile* tile = board->GetTile(cell);
  BackgroundTilemap* background = board->backgroundTilemap.get();
  auto placed = definitions->GetDefinition<PlanObjectDefinition>(cardData.effect_1_id);
  if (tile && background && placed && tile->ContentType() == GameTileContentType::Destination)
    background->DrawTile(cell, placed->asset_name);
}

}  // namespace tw::game
