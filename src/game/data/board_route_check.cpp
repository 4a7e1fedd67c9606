// The board's route check: the battle's road search from every exit, the road from each entrance
// along it, then the hero slots and the cards' exits measured against that road.
#include "game/data/board_route_check.hpp"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "game/data/id_list.hpp"
#include "game/data/route_search.hpp"

namespace tw::game {
namespace {

// Finds the way from the tiles to an exit and reports where the board would not work in battle.
// RouteSearch turns the board's cell ids into roles, lets SearchRoutes fill temporary RouteTiles,
// and keeps the results in vectors indexed by tile. Search has to run before the checks that read
// distance_ and next_, and CollectRoad must fill road_ before the hero slots are measured.
// CheckBoardRoutes returns the problems found, SearchBoardRoutes just the distances and
// directions; each makes a new RouteSearch, whose results are moved out at the end.
constexpr int32_t kNoPath = std::numeric_limits<int32_t>::max();

struct Step {
  int32_t dx, dy;
};
// Indexed by the numeric value of Direction, as the bits of links are, so the order has to match
// that enum.
constexpr std::array<Step, 4> kSides{Step{0, 1}, Step{1, 0}, Step{0, -1}, Step{-1, 0}};

// A cell as the shared road search reads it (see route_search.hpp).
struct RouteTile {
  int32_t distance = kNoPath;
  Direction next = Direction::North;  // the way on towards the exit
  bool blocks = false;
  bool IsAlternative = false;
  uint8_t links = 0;  // one bit per existing neighbour, by Direction

  // The first tile to reach a neighbour settles its distance and way on; a later one gets false
  // and changes nothing. From distance 3 the neighbour gets 4, and back points from it to this
  // tile.
  bool ExtendPathTo(RouteTile* neighbour, Direction back) const {
    if (neighbour->distance != kNoPath) return false;
    neighbour->distance = distance + 1;
    neighbour->next = back;
    return true;
  }
  bool BlocksPath() const { return blocks; }
  bool HasAllNeighbours() const { return links == 0xF; }
  bool HasNeighbour(Direction direction) const {
    return (links >> static_cast<int>(direction)) & 1;
  }
  void BecomeDestination() { distance = 0; }
  void ClearPath() { distance = kNoPath; }
};

// Keeps a reference to the board, which must outlive it, and serves one Routes or Run call, as
// both move their results out.
class RouteSearch {
 public:
  explicit RouteSearch(const BoardRouteInput& board) : board_(board) {
    std::map<int32_t, TileContentType> roleOf;
    // When two plan objects share a def_id, the first one gives the role. A cell id with no plan
    // object makes at() below throw.
    for (const auto& object : board.planObjects) roleOf.try_emplace(object->def_id, object->Type());
    for (int32_t id : board.cells) roles_.push_back(roleOf.at(id));
    next_.assign(roles_.size(), std::nullopt);
    distance_.assign(roles_.size(), kNoPath);
    direction_.assign(roles_.size(), Direction::North);
  }

  BoardRoutes Routes() {
    Search();
    return {std::move(distance_), std::move(direction_)};
  }

  std::vector<BoardRouteProblem> Run() {
    Search();
    // Needs only the roles, so it comes before the early return and its problems are reported even
    // when tiles are cut off.
    CheckCardExits();
    // The road is only the battle's once every tile has its way to an exit.
    if (!CheckEveryTileReachesAnExit()) return std::move(problems_);
    // Without an entrance road_ is empty and every hero slot would be reported, so that check is
    // skipped.
    if (CollectRoad()) CheckHeroSlotsTouchTheRoad();
    return std::move(problems_);
  }

 private:
  int32_t width() const { return board_.plan.size_x; }
  int32_t height() const { return board_.plan.size_y; }
  // Row by row: with a width of 5, x 3, y 2 is tile 13, and XOf and YOf undo it.
  size_t IndexOf(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width());
  }
  int32_t XOf(size_t tile) const {
    return static_cast<int32_t>(tile % static_cast<size_t>(width()));
  }
  int32_t YOf(size_t tile) const {
    return static_cast<int32_t>(tile / static_cast<size_t>(width()));
  }
  std::optional<size_t> Neighbour(size_t tile, Step step) const {
    const int32_t x = XOf(tile) + step.dx, y = YOf(tile) + step.dy;
    // Checked on x and y, not on the index: at width 5, x -1 in row 2 would give 9, the last tile
    // of row 1.
    if (x < 0 || x >= width() || y < 0 || y >= height()) return std::nullopt;
    return IndexOf(x, y);
  }
  bool Blocks(size_t tile) const {
    return roles_[tile] == TileContentType::Wall || roles_[tile] == TileContentType::Hero;
  }

  // Walls and hero slots are reached but lead nowhere further.
  void Search() {
    std::vector<RouteTile> tiles(roles_.size());
    for (size_t tile = 0; tile < roles_.size(); ++tile) {
      RouteTile& route = tiles[tile];
      route.blocks = Blocks(tile);
      // Marks the tiles in a chequerboard: x 2, y 3 gives true, x 2, y 2 gives false.
      route.IsAlternative = ((XOf(tile) ^ YOf(tile)) & 1) != 0;
      for (int direction = 0; direction < 4; ++direction)
        if (Neighbour(tile, kSides[static_cast<size_t>(direction)]))
          route.links = static_cast<uint8_t>(route.links | (1u << direction));
    }
    std::vector<uint32_t> front(tiles.size() + kRouteSearchPrefetch, 0);
    SearchRoutes(std::span<RouteTile>(tiles), front.data(), width(),
                 [this](size_t tile) { return roles_[tile] == TileContentType::Destination; });
    for (size_t tile = 0; tile < tiles.size(); ++tile) {
      distance_[tile] = tiles[tile].distance;
      direction_[tile] = tiles[tile].next;
      // Exits, at distance 0, and unreached tiles keep an empty next_, which ends the walk in
      // CollectRoad.
      if (tiles[tile].distance != 0 && tiles[tile].distance != kNoPath)
        next_[tile] = Neighbour(tile, kSides[static_cast<size_t>(tiles[tile].next)]);
    }
  }

  void AddToGameplan(std::string message) {
    problems_.push_back({BoardRouteProblem::Where::Gameplan, 0, std::move(message)});
  }

  bool CheckEveryTileReachesAnExit() {
    std::vector<size_t> cutOff;
    for (size_t tile = 0; tile < roles_.size(); ++tile)
      if (distance_[tile] == kNoPath) cutOff.push_back(tile);
    if (cutOff.empty()) return true;
    // An exit is itself at distance 0, so all tiles being cut off means there is none; one message
    // replaces the list.
    if (cutOff.size() == roles_.size()) {
      AddToGameplan("has no exit: no tile leads anywhere");
      return false;
    }
    constexpr size_t kShown = 12;
    std::string cells;
    for (size_t i = 0; i < std::min(cutOff.size(), kShown); ++i)
      cells += fmt::format("{}({}, {})", i ? ", " : "", XOf(cutOff[i]), YOf(cutOff[i]));
    if (cutOff.size() > kShown) cells += fmt::format(" and {} more", cutOff.size() - kShown);
    AddToGameplan(
        fmt::format("{} reach{} no exit: {}",
                    cutOff.size() == 1 ? "1 tile" : fmt::format("{} tiles", cutOff.size()),
                    cutOff.size() == 1 ? "es" : "", cells));
    return false;
  }

  // False when the board has no entrance, so no road.
  bool CollectRoad() {
    bool anyEntrance = false;
    // Each walk puts its entrance in road_ and follows next_ until it has added the exit or meets
    // a tile already there.
    for (size_t tile = 0; tile < roles_.size(); ++tile) {
      if (roles_[tile] != TileContentType::SpawnPoint) continue;
      anyEntrance = true;
      // Routes that meet share the rest of their way.
      for (std::optional<size_t> at = tile; at && road_.insert(*at).second;) at = next_[*at];
    }
    if (!anyEntrance) AddToGameplan("has no entrance: no enemy can appear");
    return anyEntrance;
  }

  // Each hero slot on the board, named by the placement that put it there.
  void CheckHeroSlotsTouchTheRoad() {
    for (size_t i = 0; i < board_.placements.size(); ++i) {
      const PlanPlacementDefinition& placement = *board_.placements[i];
      const size_t tile = IndexOf(placement.x, placement.y);
      // Skips a placement whose cell holds another object on the board, as well as objects that
      // are not hero slots.
      if (board_.cells[tile] != placement.plan_object_def_id ||
          roles_[tile] != TileContentType::Hero)
        continue;
      // Only the four sides count: for a slot at 2, 2 a road tile at 3, 2 touches it, one at 3, 3
      // does not.
      bool touches = false;
      for (Step step : kSides)
        if (auto neighbour = Neighbour(tile, step); neighbour && road_.contains(*neighbour))
          touches = true;
      if (!touches)
        problems_.push_back({BoardRouteProblem::Where::Placement, i,
                             fmt::format("the hero slot at x {}, y {} touches no road tile: its "
                                         "hero would stand where no enemy walks",
                                         placement.x, placement.y)});
    }
  }

  // A card's exit drops on the first cell holding the plan object it is placeable on.
  void CheckCardExits() {
    for (size_t i = 0; i < board_.planObjects.size(); ++i) {
      const PlanObjectDefinition& object = *board_.planObjects[i];
      if (object.Type() != TileContentType::Destination) continue;
      const IdListParse onto = ParseIdList(object.is_placeable_on_id);
      // An exit with no ids to be placed on is not checked; of several ids only the first is used.
      if (onto.ids.empty()) continue;
      const PlanPlacementDefinition* drop = nullptr;
      for (const auto& placement : board_.placements)
        if (placement->plan_object_def_id == onto.ids.front()) {
          drop = placement.get();
          break;
        }
      if (drop == nullptr) {
        AddToPlaceableOn(i, fmt::format("plan object {} stands on no cell, so a card placing "
                                        "this exit has nowhere to drop",
                                        onto.ids.front()));
        continue;
      }
      // roles_ gives what the cell holds on the board, which can differ from the object named in
      // the placement.
      const TileContentType role = roles_[IndexOf(drop->x, drop->y)];
      if (role != TileContentType::Empty)
        AddToPlaceableOn(i, fmt::format("the card's drop cell x {}, y {} holds {}; an exit can "
                                        "only open on open ground",
                                        drop->x, drop->y, RoleName(role)));
    }
  }

  void AddToPlaceableOn(size_t index, std::string message) {
    problems_.push_back(
        {BoardRouteProblem::Where::PlanObjectPlaceableOn, index, std::move(message)});
  }

  static std::string_view RoleName(TileContentType role) {
    switch (role) {
      case TileContentType::Empty:
        return "open ground";
      case TileContentType::Destination:
        return "an exit";
      case TileContentType::Wall:
        return "a wall";
      case TileContentType::SpawnPoint:
        return "an entrance";
      case TileContentType::Hero:
        return "a hero slot";
    }
    // Reached only by a value outside the cases above.
    return "a tile";
  }

  const BoardRouteInput& board_;
  std::vector<TileContentType> roles_;
  std::vector<std::optional<size_t>> next_;
  std::vector<int32_t> distance_;
  std::vector<Direction> direction_;
  std::set<size_t> road_;
  std::vector<BoardRouteProblem> problems_;
};

}  // namespace

std::vector<BoardRouteProblem> CheckBoardRoutes(const BoardRouteInput& board) {
  return RouteSearch(board).Run();
}

BoardRoutes SearchBoardRoutes(const BoardRouteInput& board) { return RouteSearch(board).Routes(); }

}  // namespace tw::game
