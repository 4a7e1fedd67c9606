// The start popup's wave preview over the shipped content: it names the coming stage and lists
// its enemy kinds and counts, and those counts are what the stage really sends, kind by kind
// through the stage's own progression and in total through the battle that plays it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/assembled_app.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "game/battle/game.hpp"
#include "game/battle/popups/start_game_view.hpp"
#include "game/battle/stages/enemy_spawner.hpp"
#include "game/battle/stages/stage_preview.hpp"
#include "game/battle/stages/stage_state.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/stage_definition.hpp"
#include "game/model/game_model.hpp"

namespace tw::app {
namespace {

// Counts the enemies a stage's progression asks for, by kind.
class CountingSpawner : public game::EnemySpawner {
 public:
  void SpawnEnemy(int32_t enemyDefId) override { ++spawned[enemyDefId]; }
  std::map<int32_t, int32_t> spawned;
};

class WavePreviewTest : public testing::AssembledApp {
 protected:
  game::Game& battle() { return *host->GetExtension<game::Game>(); }
  const game::DefinitionsManager& definitions() { return *game::DefinitionsManager::Of(host); }
};

TEST_F(WavePreviewTest, EveryShippedStageSendsTheKindsAndCountsItsPreviewLists) {
  Start(platform::ServiceSettings::Defaults(build::kContentDir));
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  const auto* stages = definitions().GetDefinitions<game::StageDefinition>();
  ASSERT_NE(stages, nullptr);
  ASSERT_FALSE(stages->empty());
  for (const auto& stage : *stages) {
    SCOPED_TRACE("stage " + std::to_string(stage->def_id));
    std::vector<game::StageEnemyCount> preview = game::CountStageEnemies(*stage, definitions());
    ASSERT_FALSE(preview.empty());
    CountingSpawner spawner;
    auto state = game::StageState::Begin(stage, definitions(), spawner);
    ASSERT_NE(state, nullptr);
    // A tenth of a second at a time until the last wave has finished (at most an hour).
    for (int step = 0; step < 36000 && state->Progress(0.1f); ++step) {
    }
    ASSERT_TRUE(state->finished());
    std::map<int32_t, int32_t> listed;
    for (const auto& entry : preview) {
      EXPECT_FALSE(entry.name.empty());
      EXPECT_EQ(entry.name.rfind("Enemy ", 0), std::string::npos) << "every kind is defined";
      listed[entry.enemyDefId] = entry.count;
    }
    EXPECT_EQ(listed, spawner.spawned);
  }
}

TEST_F(WavePreviewTest, TheStartPopupListsTheComingStageAndTheBattleSpawnsThatMany) {
  Start(platform::ServiceSettings::Defaults(build::kContentDir));
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  for (int i = 0; i < 30; ++i) world->Step();
  auto& popups = *common::PopupManagerProvider::ActiveManager(*world);
  ASSERT_TRUE(popups.IsVisible<game::StartGameView>());
  auto& start = popups.Get<game::StartGameView>();
  ASSERT_TRUE(start.previewLabel);
  auto* model = host->GetExtension<game::GameModel>();
  auto first = battle().GetDefinition<game::StageDefinition>(model->CurrentStageId());
  ASSERT_NE(first, nullptr);
  std::vector<game::StageEnemyCount> counts = game::CountStageEnemies(*first, definitions());
  EXPECT_EQ(start.previewLabel->text(),
            "<color=#d68c14>Stage 1: " + first->stage_name +
                "</color>\nComing: " + game::DescribeStageEnemies(counts));
  int32_t total = 0;
  for (const auto& entry : counts) total += entry.count;

  std::vector<game::StageOutcome> outcomes;
  battle().StageEnded.Add([&](const game::StageOutcome& o) { outcomes.push_back(o); });
  start.startButton->Click();
  for (int frame = 0; frame < 7200 && outcomes.empty(); ++frame) world->Step();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].victory);
  EXPECT_EQ(outcomes[0].stats.spawned, total);
}

TEST(StagePreviewText, ListsKindsInTheOrderTheyFirstCome) {
  EXPECT_EQ(game::DescribeStageEnemies({{3, "Eye", 4}, {1, "Skull", 8}}), "4 Eye, 8 Skull");
  EXPECT_EQ(game::DescribeStageEnemies({}), "");
}

}  // namespace
}  // namespace tw::app
