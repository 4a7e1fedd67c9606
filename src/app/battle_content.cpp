// The board sits centred on the world origin; the camera keeps it in view with a strip above
// for the HUD and a deeper one below for the cards, on any portrait screen.
#include "app/battle_content.hpp"

#include <memory>
#include <string>
#include <utility>

#include "app/enemy_content.hpp"
#include "app/war_content.hpp"
#include "engine/input/touch_interaction.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_fitter.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tile_base.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/transform.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/board/game_tile_content.hpp"
#include "game/battle/board/game_tile_content_factory.hpp"
#include "game/battle/board/navigation_debug_map.hpp"
#include "game/battle/game.hpp"
#include "game/battle/tilemap/abstract_tile.hpp"
#include "game/battle/tilemap/background_tilemap.hpp"
#include "game/battle/tilemap/selection_tilemap.hpp"
#include "game/ui/touch/game_tile_selector.hpp"

namespace tw::app {
namespace {

constexpr const char* kBoardArt = "art/board";

// Each name is used twice in MakeContentFactory, once to register the template and once as the
// factory's field, and the two must agree for the factory to find it.
constexpr const char* kEmptyTemplate = "TileEmpty";
constexpr const char* kDestinationTemplate = "TileDestination";
constexpr const char* kWallTemplate = "TileWall";
constexpr const char* kSpawnPointTemplate = "TileSpawnPoint";

// The order matters: Selection stands before Heroes and Enemies so that highlights and the range
// circle lie under them. The tilemaps and sprites below refer to these layers by the same strings,
// so a renamed layer must be changed there too.
void SetSortingLayers(engine::World& world) {
  engine::SortingLayers::Of(world).Set(
      {"Background", "Paths", "Selection", "Heroes", "Enemies", "Effects"});
}

// The callback captures type by value because it is stored with the template and can run after
// this function has returned.
void RegisterTileContent(engine::World& world, const char* name, game::GameTileContentType type) {
  world.templates().Register<game::GameTileContent>(name, [type](engine::Object& root) {
    root.AddComponent<game::GameTileContent>().type = type;
  });
}

std::shared_ptr<game::GameTileContentFactory> MakeContentFactory(engine::World& world) {
  RegisterTileContent(world, kEmptyTemplate, game::GameTileContentType::Empty);
  RegisterTileContent(world, kDestinationTemplate, game::GameTileContentType::Destination);
  RegisterTileContent(world, kWallTemplate, game::GameTileContentType::Wall);
  RegisterTileContent(world, kSpawnPointTemplate, game::GameTileContentType::SpawnPoint);

  // The factory receives template names, not objects, so the four registrations above are what
  // give those names a meaning in this world.
  auto factory = std::make_shared<game::GameTileContentFactory>(world, "Tile Content Factory");
  factory->emptyTemplate = kEmptyTemplate;
  factory->destinationTemplate = kDestinationTemplate;
  factory->wallTemplate = kWallTemplate;
  factory->spawnPointTemplate = kSpawnPointTemplate;
  factory->heroes = RegisterHeroTemplates(world);
  return factory;
}

// The framed area follows from BattleLayout: the top is -6 + 12 + 2.2 = 8.2 and the bottom -6 -
// 2.4 = -8.4. The fitter therefore gets the centre (0, -0.1) and the size 8.6 by 16.6. The centre
// sits slightly below the origin because the cards get more room than the HUD.
void BuildCamera(engine::World& world) {
  engine::Object& object = world.CreateObject("Main Camera");
  object.transform().SetPosition({0, 0, -10});
  object.AddComponent<engine::Camera>();
  auto& fitter = object.AddComponent<engine::CameraFitter>();
  fitter.centre = {0, (BattleLayout::kViewTop + BattleLayout::kViewBottom) / 2};
  fitter.size = {BattleLayout::kViewWidth, BattleLayout::kViewTop - BattleLayout::kViewBottom};
}

// Returns the tilemap rather than the object; BuildBoard goes back through object() to put the
// game's own component beside it.
engine::Tilemap& AddTilemapLayer(engine::Object& board, const char* name, const char* layer) {
  engine::Object& object = board.CreateChild(name);
  auto& tilemap = object.AddComponent<engine::Tilemap>();
  tilemap.SetSortingLayerName(layer);
  return tilemap;
}

// The tapped hero's reach, on the selection layer: under the heroes and the enemies.
game::HeroRangeIndicator& AddHeroRange(engine::Object& board) {
  engine::Object& object = board.CreateChild("HeroRange");
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite.SetSprite("art/ui/range.svg");
  sprite.SetSortingLayerName("Selection");
  sprite.SetSortingOrder(1);
  auto& range = object.AddComponent<game::HeroRangeIndicator>();
  range.area = &sprite;
  // The limits are the board's opposite corners in world units, (-4, -6) and (4, 6), taken from
  // the same layout constants that place the board.
  range.boardMin = BattleLayout::kBoardOrigin.xy();
  range.boardMax =
      range.boardMin + engine::Vec2{BattleLayout::kBoardWidth, BattleLayout::kBoardHeight};
  return range;
}

// Taps on the board, on the board's grid; wired while inactive so that the selector finds its
// touch events when it is first enabled.
void AddTileSelector(engine::Object& board) {
  engine::Object& object = board.CreateChild("TileSelector");
  object.SetActive(false);
  auto& tilemap = object.AddComponent<engine::Tilemap>();
  auto& selector = object.AddComponent<game::GameTileSelector>();
  selector.tilemap = &tilemap;
  selector.interactionService = &object.AddComponent<engine::TouchInteraction>();
  // The range indicator becomes a child of the board, a sibling of the selector, so switching the
  // selector's object off does not switch it off as well.
  selector.rangeIndicator = &AddHeroRange(board);
  object.SetActive(true);
}

// Builds the board object with one child per layer, then adds the GameBoard component last, when
// the grid and the maps it points to exist. Those are plain pointers to components on the board
// and its children, so they must not be removed while the board is in use.
game::GameBoard& BuildBoard(engine::World& world, bool showPaths) {
  engine::Object& object = world.CreateObject("Board");
  object.transform().SetPosition(BattleLayout::kBoardOrigin);
  auto& grid = object.AddComponent<engine::Grid>();

  auto& background = AddTilemapLayer(object, "Background", "Background")
                         .object()
                         .AddComponent<game::BackgroundTilemap>();
  // Finds the tilemap that AddTilemapLayer has just put on this same object.
  background.tilemap = background.GetComponent<engine::Tilemap>();
  background.tileAsset = std::make_shared<game::AbstractTile>();
  background.tileAsset->atlas = std::make_shared<engine::SpriteAtlas>(kBoardArt);

  auto& paths = AddTilemapLayer(object, "NavigationDebug", "Paths")
                    .object()
                    .AddComponent<game::NavigationDebugMap>();
  paths.tilemap = paths.GetComponent<engine::Tilemap>();

  // GameBoard gets no pointer to this layer. Its object is named with the shared constant from the
  // header, so code elsewhere can look it up by that name.
  auto& selection = AddTilemapLayer(object, kSelectionLayerName, "Selection")
                        .object()
                        .AddComponent<game::SelectionTilemap>();
  selection.tilemap = selection.GetComponent<engine::Tilemap>();
  auto highlight = std::make_shared<engine::Tile>();
  highlight->sprite = "art/board/tile_highlight.svg";
  selection.highlighTile = std::move(highlight);
  AddTileSelector(object);

  auto& board = object.AddComponent<game::GameBoard>();
  board.grid = &grid;
  board.backgroundTilemap = &background;
  board.navigationDebugMap = &paths;
  // Set after navigationDebugMap, so that the board already has its arrow map when the switch is
  // applied.
  board.SetShowPaths(showPaths);
  return board;
}

}  // namespace

// Sorting layers come first because the board's tilemaps and sprites name them. The camera and the
// board are created directly in the world, and the Battle object alone goes under parent, so the
// game's plain pointer to the board crosses two object trees: the board has to live as long as the
// game uses it.
game::Game& AssembleBattle(engine::World& world, engine::Object& parent,
                           const BattleOptions& options) {
  SetSortingLayers(world);
  BuildCamera(world);
  auto& game = parent.CreateChild("Battle").AddComponent<game::Game>();
  game.board = &BuildBoard(world, options.showPaths);
  game.tileContentFactory = MakeContentFactory(world);
  game.warFactory = MakeWarFactory(world);
  game.enemyFactory = MakeEnemyFactory(world);
  game.effectFactory = MakeEffectFactory(world);
  game.playSpeed = options.playSpeed;
  return game;
}

}  // namespace tw::app
