// The battle controller on a small board: its start-up, the frame order, pause, defeat and
// victory, and the board lookups it offers the interface.
#include "game/battle/game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/app/app_controller.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/battle/board/game_tile_content.hpp"
#include "game/battle/effects/drop_item.hpp"
#include "game/battle/effects/game_effect_entity_factory.hpp"
#include "game/battle/heroes/hero.hpp"
#include "game/battle/stages/stage_state.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/gameplan_definition.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/plan_object_definition.hpp"
#include "game/data/stage_definition.hpp"
#include "game/model/model_test_support.hpp"

namespace tw::game {
namespace {

using Journal = std::vector<std::string>;

// An entity that notes each update and finishes when told to.
class JournalEntity : public GameBehavior {
 public:
  // Not owned; AddEntity sets it before the entity joins a collection, since GameUpdate uses it
  // without a check.
  Journal* journal = nullptr;
  // Read at the next update, which still writes the entity's name before it goes.
  bool finish = false;
  bool GameUpdate() override {
    journal->push_back(name());
    if (!finish) return true;
    Recycle();
    return false;
  }
  void Recycle() override { world().Destroy(object()); }
};

// A hero that notes its updates.
class JournalHero : public Hero {
 public:
  // Static because heroes are built from a template, so a test holds no instance to set it on. The
  // fixture sets it and clears it again.
  static inline Journal* journal = nullptr;
  void GameUpdate() override {
    if (journal) journal->push_back("hero");
  }
};

// Both ids get the same number, so a link by either one meets the same record.
template <typename T>
std::shared_ptr<T> Record(int32_t defId) {
  auto record = std::make_shared<T>();
  record->id = defId;
  record->def_id = defId;
  return record;
}

// The asset name follows from the id: 4 gives tile_4. Only the hero slot in SmallBattle passes an
// aeId; the others keep 0.
std::shared_ptr<PlanObjectDefinition> PlanObject(int32_t defId, std::string type, int32_t blocker,
                                                 int32_t aeId = 0) {
  auto object = Record<PlanObjectDefinition>(defId);
  object->asset_name = "tile_" + std::to_string(defId);
  object->ae_type = std::move(type);
  object->is_blocker = blocker;
  object->ae_id = aeId;
  return object;
}

// Each stage built here plays wave 1; the test that needs a broken stage empties the waves text
// afterwards.
std::shared_ptr<StageDefinition> Stage(int32_t defId, int32_t next, int32_t gems) {
  auto stage = Record<StageDefinition>(defId);
  stage->waves = "1";
  stage->next_stage_def_id = next;
  stage->gem_reward = gems;
  return stage;
}

// Two rows: entrance, road, exit below; a hero slot and two walls above.
std::shared_ptr<DefinitionData> SmallBattle() {
  auto data = std::make_shared<DefinitionData>();
  auto gameplan = Record<GameplanDefinition>(1);
  gameplan->size_x = 3;
  gameplan->size_y = 2;
  data->Gameplans.emplace({gameplan});
  data->Plan_objects.emplace({PlanObject(1, "", 0), PlanObject(2, "entrance", 0),
                              PlanObject(3, "exit", 0), PlanObject(4, "hero_slot", 1, 1),
                              PlanObject(5, "", 1)});
  std::vector<std::shared_ptr<PlanPlacementDefinition>> placements;
  // Indexed by y, then x, with row 0 at the bottom: 2, 1, 3 are entrance, road and exit, 4 is the
  // hero slot and 5 a wall.
  int32_t cells[2][3] = {{2, 1, 3}, {4, 5, 5}};
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      // Ids run from 1 to 6 without a repeat: x 2 and y 1 give 1 * 3 + 2 + 1 = 6.
      auto placement = Record<PlanPlacementDefinition>(y * 3 + x + 1);
      placement->x = x;
      placement->y = y;
      placement->plan_object_def_id = cells[y][x];
      placements.push_back(placement);
    }
  data->Plan_placements.emplace(std::move(placements));
  auto hero = Record<HeroDefinition>(1);
  hero->attack_range = 2;
  data->Heroes.emplace({hero});
  // One enemy at once; the stage ends one second of stage time later.
  auto sequence = Record<SequenceDefinition>(1);
  // This is the number that the waves text of a stage names.
  sequence->wawe_id = 1;
  sequence->amount = 1;
  sequence->cooldown = 1;
  data->Waves.emplace({sequence});
  // Stages 1, 2 and 3 lead round in a ring. Their rewards of 5, 7 and 9 gems differ, so an amount
  // tells which stage paid it.
  data->Stages.emplace({Stage(1, 2, 5), Stage(2, 3, 7), Stage(3, 1, 9)});
  return data;
}

// Puts the app host, the definitions, the model and the battle controller into one object tree,
// with a real board and content factory. It sets no enemy factory, so the enemies in these tests
// are the journal entities that a test adds by hand.
class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    // Comes before the model is made, so that its save file belongs to the test's own directory.
    dataDir.UseInCurrentWorld();
    world.time().SetFixedFrameTime(0.1f);
    JournalHero::journal = &journal;
    RegisterTemplates();
    {
      // The tree is put together inside one scope, so the board and the content factory are
      // assigned by the time it closes.
      engine::World::BuildScope scope(world);
      engine::Object& root = world.CreateObject("App");
      host = &root.AddComponent<common::AppController>();
      definitions = &root.CreateChild("Definitions").AddComponent<DefinitionsManager>();
      root.CreateChild("GameManager").AddComponent<GameManager>();
      model = &root.CreateChild("GameModel").AddComponent<GameModel>();
      game = &root.CreateChild("Battle").AddComponent<Game>();
      game->board = &world.CreateObject("Board").AddComponent<GameBoard>();
      game->tileContentFactory = factory;
    }
    // The tests start the extensions they need themselves; the host's own start-up would look
    // for backends this host does not have.
    host->SetEnabled(false);
  }
  // The static pointer outlives the fixture; left set, it would point into a journal that is gone.
  ~GameTest() override { JournalHero::journal = nullptr; }

  void RegisterTemplates() {
    for (auto [name, type] : {std::pair{"Empty", GameTileContentType::Empty},
                              std::pair{"Destination", GameTileContentType::Destination},
                              std::pair{"Wall", GameTileContentType::Wall},
                              std::pair{"Spawn", GameTileContentType::SpawnPoint}})
      world.templates().Register<GameTileContent>(
          name, [type](engine::Object& root) { root.AddComponent<GameTileContent>().type = type; });
    // The template builds a JournalHero, which brings the board's heroes into the same journal as
    // the other entities and lets a test compare their order.
    world.templates().Register<JournalHero>("Hero", [](engine::Object& root) {
      root.AddComponent<JournalHero>().type = GameTileContentType::Hero;
    });
    // Each name given to the factory has to match a template registered above.
    factory = std::make_shared<GameTileContentFactory>(world, "Tiles");
    factory->emptyTemplate = "Empty";
    factory->destinationTemplate = "Destination";
    factory->wallTemplate = "Wall";
    factory->spawnPointTemplate = "Spawn";
    factory->heroes.push_back({HeroType::Warrior_1, "Hero"});
  }

  // The registry loaded, the model restored, the battle controller initialised.
  void Start(std::shared_ptr<DefinitionData> data = SmallBattle()) {
    // The order matters: the registry is filled before the model and the battle start, and the
    // starting health is set before the model takes it over.
    definitions->SetDefinitionData(std::move(data));
    model->startingPlayerHealth = 3;
    model->Initialize([] {}, [](const std::string&) {});
    // Completion has to arrive within the call, since no frame is stepped here. The failure
    // callback fails the test, so a battle that cannot be built must still complete and report its
    // error another way.
    bool completed = false;
    game->Initialize([&] { completed = true; }, [](const std::string&) { FAIL(); });
    EXPECT_TRUE(completed);
  }

  JournalEntity& AddEntity(GameBehaviorCollection& collection, const std::string& name) {
    auto& entity = world.CreateObject(name).AddComponent<JournalEntity>();
    entity.journal = &journal;
    collection.Add(entity);
    return entity;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step();
  }
  // Frames until the model names that stage; false after `limit` frames.
  bool FramesUntilStage(int32_t stageId, int limit = 100) {
    // The stage is tested before each step, so no further frame runs once it is reached, and none
    // at all if it is already current.
    for (int i = 0; i < limit && model->CurrentStageId() != stageId; ++i) world.Step();
    return model->CurrentStageId() == stageId;
  }

  // Declared before the world and so destroyed after it: the directory outlasts the components
  // that save into it.
  model_test::TempDataDir dataDir;
  engine::World world;
  common::AppController* host = nullptr;
  DefinitionsManager* definitions = nullptr;
  GameModel* model = nullptr;
  Game* game = nullptr;
  std::shared_ptr<GameTileContentFactory> factory;
  Journal journal;
  engine::log::Capture capture;
};

TEST_F(GameTest, InitialisationBuildsTheBoardButBeginsNoStage) {
  Start();
  EXPECT_TRUE(game->boardError().empty());
  EXPECT_EQ(game->board->SpawnPointCount(), 1);
  EXPECT_EQ(game->activeScenario(), nullptr);
  EXPECT_EQ(Game::Of(world), game);
}

TEST_F(GameTest, EachWorldReachesItsOwnBattleControllerWhileItIsEnabled) {
  Start();
  engine::World other;
  Game* otherGame = nullptr;
  {
    engine::World::BuildScope scope(other);
    otherGame = &other.CreateObject("Battle").AddComponent<Game>();
  }
  EXPECT_EQ(Game::Of(other), otherGame);
  EXPECT_EQ(Game::Of(world), game);
  otherGame->object().SetActive(false);
  EXPECT_EQ(Game::Of(other), nullptr);
  EXPECT_EQ(Game::Of(world), game);
  game->object().SetActive(false);
  EXPECT_EQ(Game::Of(world), nullptr);
}

TEST_F(GameTest, EachFrameUpdatesEnemiesThenTheBoardsHeroesThenTheOtherEntities) {
  Start();
  // Added in the opposite order, so the result comes from the controller's frame order and not
  // from the order of insertion.
  AddEntity(game->nonEnemies(), "shell");
  AddEntity(game->enemies(), "enemy");
  Frames(1);
  EXPECT_EQ(journal, (Journal{"enemy", "hero", "shell"}));
}

TEST_F(GameTest, BeginNewGameRecyclesEveryEntityAndRestoresHealth) {
  Start();
  AddEntity(game->enemies(), "enemy");
  AddEntity(game->nonEnemies(), "shell");
  // Lowered from 3, so the value read below can only come from a restore.
  model->SetPlayerHealth(1);
  game->BeginNewGame();
  EXPECT_TRUE(game->enemies().IsEmpty());
  EXPECT_TRUE(game->nonEnemies().IsEmpty());
  EXPECT_EQ(model->PlayerHealth(), 3);
  ASSERT_NE(game->activeScenario(), nullptr);
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "GOING TO PLAY STAGE def id 1"));
}

TEST_F(GameTest, WhilePausedOnlyTheTimeScaleFollowsThePlaySpeed) {
  Start();
  game->BeginNewGame();
  AddEntity(game->enemies(), "enemy");
  game->playSpeed = 3;
  game->Pause(true);
  journal.clear();
  // 50 frames of 0.1 s are far more than the stage's one second, yet not a single update reaches
  // the journal.
  Frames(50);
  // The play speed reaches the clock even in a pause: entities are held by skipping their updates,
  // not by a time scale of 0.
  EXPECT_EQ(world.time().timeScale(), 3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(model->CurrentStageId(), 1);
  game->Pause(false);
  // Enemy and hero are each updated once; the paused frames are not made up for.
  Frames(1);
  EXPECT_EQ(journal, (Journal{"enemy", "hero"}));
}

TEST_F(GameTest, VictoryComesOnlyOnceTheStageHasEndedAndNoEnemyIsLeft) {
  Start();
  game->BeginNewGame();
  // This entity alone holds up the victory, as the stage itself has ended long before frame 30.
  JournalEntity& enemy = AddEntity(game->enemies(), "enemy");
  Frames(30);  // the stage's one second passes at twice the frame clock, in about 5 frames
  EXPECT_EQ(model->CurrentStageId(), 1);
  EXPECT_FALSE(capture.Contains(engine::log::Level::Info, "VICTORY!"));
  enemy.finish = true;
  Frames(2);  // the enemy goes in one frame; victory is seen at the start of the next
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "VICTORY!"));
  // Victory moves the model on to stage 1's next stage, pays that stage's 5 gems, lists it among
  // the previous stages and saves the game. Stage 2 then begins without another call to
  // BeginNewGame.
  EXPECT_EQ(model->CurrentStageId(), 2);
  EXPECT_EQ(model->CurrentStageIndex(), 2);
  EXPECT_EQ(model->GemsAmount(), 5);
  EXPECT_EQ(model->previousStageIds(), (std::vector<int32_t>{1}));
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "GOING TO PLAY STAGE def id 2"));
  EXPECT_TRUE(std::filesystem::exists(model->SaveFilePath()));
}

// The stage is advanced before the enemies walk: an enemy gone in this frame was still there
// when the stage looked, so the victory is the next frame's, not this one's.
TEST_F(GameTest, VictoryIsSeenInTheFrameAfterTheLastEnemyGoes) {
  Start();
  game->BeginNewGame();
  JournalEntity& enemy = AddEntity(game->enemies(), "enemy");
  Frames(30);
  ASSERT_EQ(model->CurrentStageId(), 1);
  enemy.finish = true;
  Frames(1);
  EXPECT_TRUE(game->enemies().IsEmpty());
  EXPECT_FALSE(capture.Contains(engine::log::Level::Info, "VICTORY!"));
  EXPECT_EQ(model->CurrentStageId(), 1);
  Frames(1);
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "VICTORY!"), 1);
  EXPECT_EQ(model->CurrentStageId(), 2);
}

// Where the stages' sequences send their enemies when the tests play a stage by hand.
class NoEnemiesSpawner : public EnemySpawner {
 public:
  void SpawnEnemy(int32_t) override {}
};

// With no enemies, victories come in the exact frames the frame's rule gives: the active stage
// advanced; when it has ended, the next stage begun and advanced once; then the active stage
// advanced once more. A stage is thus advanced twice a frame, and the new stage twice in the
// frame of its predecessor's victory.
TEST_F(GameTest, VictoriesComeInTheExactFramesOfTwoAdvancesAFrame) {
  auto data = SmallBattle();
  (*data->Waves)[0]->cooldown = 0.25f;  // ends on the third advance of 0.1 s: an odd count
  Start(data);
  NoEnemiesSpawner spawner;
  auto begin = [&](int32_t stageId) {
    return StageState::Begin(definitions->GetDefinition<StageDefinition>(stageId), *definitions,
                             spawner);
  };
  const float frameTime = 0.1f;
  {
    auto probe = begin(1);
    ASSERT_NE(probe, nullptr);
    int advances = 1;
    while (probe->Progress(frameTime)) ++advances;
    ASSERT_EQ(advances % 2, 1) << "an odd count tells one advance in a victory frame from two";
  }
  std::vector<int> expected;
  int32_t stageId = 1;
  std::unique_ptr<StageState> stage = begin(stageId);
  for (int frame = 1; expected.size() < 3; ++frame) {
    if (!stage->Progress(frameTime)) {
      expected.push_back(frame);
      stageId = definitions->GetDefinition<StageDefinition>(stageId)->next_stage_def_id;
      stage = begin(stageId);
      stage->Progress(frameTime);
    }
    stage->Progress(frameTime);
  }

  game->BeginNewGame();
  std::vector<int> seen;
  for (int frame = 1; frame <= expected.back() + 5; ++frame) {
    int before = capture.Count(engine::log::Level::Info, "VICTORY!");
    world.Step();
    if (capture.Count(engine::log::Level::Info, "VICTORY!") > before) seen.push_back(frame);
  }
  seen.resize(std::min(seen.size(), expected.size()));
  EXPECT_EQ(seen, expected);
}

TEST_F(GameTest, DefeatStepsBackOneStageOnceAndEndsTheStage) {
  Start();
  game->BeginNewGame();
  ASSERT_TRUE(FramesUntilStage(2));
  AddEntity(game->enemies(), "enemy");  // keeps stage 2 from being won
  for (int i = 0; i < 3; ++i) game->EnemyReachedDestination();
  game->EnemyKilled();
  EXPECT_EQ(game->stats().leaked, 3);
  EXPECT_EQ(game->stats().killed, 1);
  Frames(1);
  EXPECT_EQ(model->CurrentStageId(), 1);
  EXPECT_EQ(model->CurrentStageIndex(), 1);
  EXPECT_EQ(game->activeScenario(), nullptr);
  EXPECT_FALSE(game->enemies().IsEmpty());  // the remaining enemies keep walking
  Frames(10);
  EXPECT_EQ(model->CurrentStageId(), 1);  // not reported again
  game->BeginNewGame();
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "GOING TO PLAY STAGE def id 1"));
  EXPECT_EQ(game->stats().leaked, 0);  // counted per stage
}

TEST_F(GameTest, WithAStartingHealthOfZeroDefeatIsNeverDetected) {
  Start();
  // Changed after Start, so it is BeginNewGame that brings the health down to 0.
  model->startingPlayerHealth = 0;
  game->BeginNewGame();
  // Keeps the stage from being won, so a scenario still active after 20 frames means that neither
  // outcome was taken.
  AddEntity(game->enemies(), "enemy");
  EXPECT_EQ(model->PlayerHealth(), 0);
  Frames(20);
  EXPECT_NE(game->activeScenario(), nullptr);
  EXPECT_EQ(model->CurrentStageId(), 1);
}

TEST_F(GameTest, PlanObjectLookupsAndDestinationsByCell) {
  Start();
  EXPECT_EQ(game->GetPlanObjectIdAt({0, 0, 0}), 2);
  EXPECT_EQ(game->GetPlanObjectIdAt({0, 1, 0}), 4);
  for (engine::Vec3Int off : {engine::Vec3Int{-1, 0, 0}, engine::Vec3Int{0, -1, 0},
                              engine::Vec3Int{3, 0, 0}, engine::Vec3Int{0, 2, 0}})
    EXPECT_EQ(game->GetPlanObjectIdAt(off), 0);
  game->SpawnDestination({1, 0, 0});
  EXPECT_EQ(game->board->GetTile(engine::Vec3Int{1, 0, 0})->Content()->type,
            GameTileContentType::Destination);
  game->SpawnDestination({5, 5, 0});  // off the board: nothing
}

TEST_F(GameTest, AStageThatCannotBeginIsReportedAndTheGameGoesOn) {
  auto data = SmallBattle();
  (*data->Stages)[1]->waves = "";  // stage 2, reached by winning stage 1
  Start(data);
  game->BeginNewGame();
  // The model already names stage 2 although it cannot begin: moving on and starting the stage are
  // separate steps.
  ASSERT_TRUE(FramesUntilStage(2));
  EXPECT_EQ(game->activeScenario(), nullptr);
  EXPECT_NE(game->stageError().find("Stage 2"), std::string::npos) << game->stageError();
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "Stage 2 cannot begin"), 1);
  Frames(20);  // no stage, no crash, no endless retry
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "Stage 2 cannot begin"), 1);
  // Going back to a stage that can begin clears the error kept from the failed start.
  model->SetCurrentStageId(1);
  game->BeginNewGame();
  EXPECT_EQ(game->stageError(), "");
  EXPECT_NE(game->activeScenario(), nullptr);
}

TEST_F(GameTest, AMissingGameplanLeavesNoBattleAndSaysWhy) {
  auto data = SmallBattle();
  // Leaves the table present but with no record in it, so the lookup of gameplan 1 is what fails.
  data->Gameplans.emplace();
  // Start still expects completion here: the missing plan is told through boardError and not
  // through the failure callback.
  Start(data);
  EXPECT_NE(game->boardError().find("no gameplan 1"), std::string::npos) << game->boardError();
  game->BeginNewGame();
  EXPECT_EQ(game->activeScenario(), nullptr);
  Frames(3);  // no crash without a board
}

// The items the battle sends to the HUD counters.
class GameItemsTest : public GameTest {
 protected:
  // Runs after the base constructor, so the battle exists but is not initialised until a test
  // calls Start.
  GameItemsTest() {
    world.templates().Register<DropItem>(
        "Item", [](engine::Object& root) { root.AddComponent<DropItem>(); });
    game->effectFactory = std::make_shared<GameEffectEntityFactory>(world);
    game->effectFactory->goldItemTemplate = "Item";
    game->effectFactory->gemItemTemplate = "Gem";
    world.templates().Register<DropItem>("Gem", [this](engine::Object& root) {
      root.AddComponent<DropItem>();
      // The function runs for each object made from the template, so the count includes items that
      // have already left.
      ++gemsMade;
    });
  }
  // The drop items in the other collection.
  std::vector<DropItem*> Items() {
    std::vector<DropItem*> items;
    // Entries of another kind give null from the cast and are left out.
    for (const auto& behavior : game->nonEnemies().behaviors)
      if (auto* item = dynamic_cast<DropItem*>(behavior.get())) items.push_back(item);
    return items;
  }
  int gemsMade = 0;
};

TEST_F(GameItemsTest, GoldIsCreditedWhenItsItemIsMadeNotWhenItArrives) {
  Start();
  mpz_class before = model->GoldAmount();
  DropItem* item = game->SpawnGoldItem({3, 4, 0}, 7);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(model->GoldAmount(), before + 7);
  EXPECT_EQ(item->positionFrom, (engine::Vec3{3, 4, 0}));
  EXPECT_EQ(item->positionTo, game->goldTargetPosition());
  EXPECT_EQ(Items(), (std::vector<DropItem*>{item}));
  Frames(10);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(model->GoldAmount(), before + 7);
}

TEST_F(GameItemsTest, AGemItemAddsNoGems) {
  Start();
  ASSERT_NE(game->SpawnGemItem({1, 1, 0}), nullptr);
  EXPECT_EQ(model->GemsAmount(), 0);
}

TEST_F(GameItemsTest, WithoutAnItemTheGoldIsCreditedAllTheSame) {
  game->effectFactory->goldItemTemplate = "NoSuchItem";
  Start();
  mpz_class before = model->GoldAmount();
  EXPECT_EQ(game->SpawnGoldItem({0, 0, 0}, 4), nullptr);
  EXPECT_EQ(model->GoldAmount(), before + 4);
  EXPECT_TRUE(game->nonEnemies().IsEmpty());
}

// Without a HUD the counters are at the origin too, so the item arrives in its first frame.
TEST_F(GameItemsTest, AVictorySendsAGemItem) {
  Start();
  game->BeginNewGame();
  ASSERT_TRUE(FramesUntilStage(2));
  // Counts the items made instead of looking in the collection, which this one may already have
  // left.
  EXPECT_EQ(gemsMade, 1);
}

}  // namespace
}  // namespace tw::game
