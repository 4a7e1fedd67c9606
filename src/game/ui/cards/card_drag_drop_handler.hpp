// The one handler that every card below the board shares: lights the cells under a dragged
// card and, for a card that places a plan object, the one cell where it may go, and while the
// finger is over the board draws the routes the enemies would take after the drop (searched on a
// copy of the board's paths); a drop on that cell places it and restarts the stage.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/tilemap/grid.hpp"
#include "game/battle/board/path_field.hpp"
#include "game/battle/tilemap/selection_tilemap.hpp"
#include "game/data/card_data.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class CellStatic;
class GameBoard;

class CardDragDropHandler : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(CardDragDropHandler, common::InjectableBehaviour<common::AppController>)

 public:
  // The marker of "no drop destination".
  static constexpr engine::Vec3Int invalidDropDestination{100, 100, 100};
  static constexpr float kEffectSeconds = 0.5f;

  engine::Ref<SelectionTilemap> highlighter;
  // The template of the effect played at the drop cell; destroyed kEffectSeconds later.
  std::string selectionFinishedEffectTemplate;
  engine::Vec3Int dropDestination = invalidDropDestination;
  engine::Vec2 lastDragPosition{-std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()};

  // Positions are the finger's, in screen pixels from the bottom-left.
  // Lights the cell under the finger and finds where the card may be dropped: for a card that
  // places a plan object, the first placement record (in definition order) of the first plan
  // object it may be placed on. Anything missing on the way leaves the card without a
  // destination, like a card that places nothing.
  void StartDrag(CellStatic& cellStatic, const std::shared_ptr<CardData>& cardData,
                 engine::Vec2 position);
  // Without a destination the single highlight follows the finger; with one, the finger's cell
  // and the destination both stay lit.
  void Dragging(CellStatic& cellStatic, const std::shared_ptr<CardData>& cardData,
                engine::Vec2 position);
  // Erases the highlight and the route preview; on the destination cell plays the effect,
  // removes the card, records it as placed, toggles the destination on the board and restarts
  // the stage.
  void EndDrag(CellStatic& cellStatic, const std::shared_ptr<CardData>& cardData,
               engine::Vec2 position);

  // The paths the drop would make, from the drag's start to its end; none without a
  // destination.
  const std::optional<PathField>& previewPaths() const { return previewPaths_; }
  // The preview's routes are drawn (the finger is over the board).
  bool previewShown() const { return previewShown_; }

 private:
  void UpdatePreview(engine::Vec2 position);
  void EndPreview();
  engine::Vec3Int FindDropDestination(const CardData& cardData) const;
  void PlayEffect(engine::Vec2 position);
  void PlaceCard(CellStatic& cellStatic, const std::shared_ptr<CardData>& cardData);
  void ShowPlacedObject(engine::Vec3Int cell, const CardData& cardData);
  GameBoard* Board() const;

  std::optional<PathField> previewPaths_;
  bool previewShown_ = false;
};

}  // namespace tw::game
