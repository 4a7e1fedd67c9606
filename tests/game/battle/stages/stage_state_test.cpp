// Stage progress on a steady clock: when each enemy spawns, leftover time handed on between
// sequences and waves, the end of a stage, and stages that cannot begin.
#include "game/battle/stages/stage_state.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "game/data/definitions_fixture.hpp"

namespace tw::game {
namespace {

using testing::Json;

// Notes the clock time of every spawn.
class SpawnLog : public EnemySpawner {
 public:
  // SpawnEnemy stamps each spawn with this value, so a test must set it before it calls Progress,
  // as RunToEnd does. Tests that call Progress directly leave it at 0 and check only the enemies
  // and their number.
  float now = 0;
  struct Spawn {
    float time;
    int32_t enemy;
  };
  std::vector<Spawn> spawns;
  void SpawnEnemy(int32_t enemyDefId) override { spawns.push_back({now, enemyDefId}); }
  std::vector<float> Times() const {
    std::vector<float> times;
    for (const Spawn& spawn : spawns) times.push_back(spawn.time);
    return times;
  }
};

// Every record gets id 0, so the tests tell sequences apart by their enemy and by their order in
// the registry.
Json Sequence(int32_t wave, int32_t enemy, int32_t amount, float cooldown) {
  return testing::Record<SequenceDefinition>({{"id", 0},
                                              {"def_id", 0},
                                              {"wawe_id", wave},
                                              {"enemy_def_id", enemy},
                                              {"amount", amount},
                                              {"cooldown", cooldown}});
}

// `waves` is a comma-separated list of wave ids, such as "1, 2"; it stays text here so that a test
// can also pass an empty or malformed list.
Json Stage(int32_t defId, const std::string& waves) {
  return testing::Record<StageDefinition>({{"id", defId},
                                           {"def_id", defId},
                                           {"stage_name", "Test"},
                                           {"waves", waves},
                                           {"next_stage_def_id", defId + 1},
                                           {"gem_reward", 1}});
}

class StageStateTest : public testing::DefinitionsTest {
 protected:
  void InstallWaves(Json sequences, Json stages) {
    Install({{"Waves", std::move(sequences)}, {"Stages", std::move(stages)}});
  }

  // InstallWaves must come first, since both the stage and its sequences are looked up in the
  // manager. The result is null when the stage cannot begin.
  std::unique_ptr<StageState> Begin(int32_t stageId) {
    return StageState::Begin(manager->GetDefinition<StageDefinition>(stageId), *manager, spawns);
  }

  // Steps of `dt` until the stage reports false or `limit` seconds have passed; the time at
  // which it finished, or -1.
  float RunToEnd(StageState& stage, float dt, float limit = 60) {
    for (int step = 0; spawns.now <= limit; ++step) {
      // The time is multiplied out from the step number, not summed, so rounding errors do not
      // pile up. It is set before Progress because spawns are stamped during that call.
      spawns.now = static_cast<float>(step) * dt;
      // The first step passes no time, which lets the enemies due at once be noted at time 0.
      if (!stage.Progress(step == 0 ? 0 : dt)) return spawns.now;
    }
    return -1;
  }

  SpawnLog spawns;
};

TEST_F(StageStateTest, ASequenceSpawnsAtOnceThenEveryIntervalAndEndsOneIntervalAfterItsLast) {
  InstallWaves(Json::array({Sequence(1, 7, 3, 2)}), Json::array({Stage(1, "1")}));
  auto stage = Begin(1);
  ASSERT_NE(stage, nullptr);
  // Three enemies two seconds apart come at 0, 2 and 4, and the last one's interval runs out at 6.
  // A step of 0.25 is exact in binary, so the times can be compared for equality.
  EXPECT_FLOAT_EQ(RunToEnd(*stage, 0.25f), 6);
  EXPECT_EQ(spawns.Times(), (std::vector<float>{0, 2, 4}));
  EXPECT_EQ(spawns.spawns[0].enemy, 7);
}

TEST_F(StageStateTest, TwoSequencesRunOneAfterTheOtherWithTheLeftoverTimeHandedOn) {
  InstallWaves(Json::array({Sequence(1, 1, 3, 2), Sequence(1, 2, 2, 1)}),
               Json::array({Stage(1, "1")}));
  auto stage = Begin(1);
  // The first sequence takes 3 × 2 = 6 seconds, so the second spawns at 6 and 7 and ends at 8.
  EXPECT_FLOAT_EQ(RunToEnd(*stage, 0.5f), 8);
  EXPECT_EQ(spawns.Times(), (std::vector<float>{0, 2, 4, 6, 7}));
}

TEST_F(StageStateTest, OneCallCoveringSeveralIntervalsSpawnsOncePerInterval) {
  InstallWaves(Json::array({Sequence(1, 1, 5, 1)}), Json::array({Stage(1, "1")}));
  auto stage = Begin(1);
  EXPECT_TRUE(stage->Progress(0));     // the first enemy comes at once
  EXPECT_TRUE(stage->Progress(2.5f));  // two more intervals
  EXPECT_EQ(spawns.spawns.size(), 3u);
}

TEST_F(StageStateTest, AmountZeroAndCooldownZeroSequences) {
  // No enemy, all time handed on; then all enemies of the next sequence in one call.
  InstallWaves(Json::array({Sequence(1, 1, 0, 3), Sequence(1, 2, 4, 0), Sequence(1, 3, 1, 10)}),
               Json::array({Stage(1, "1")}));
  auto stage = Begin(1);
  // The empty sequence takes no time in spite of its cooldown of 3. The last sequence then spawns
  // its enemy and waits 10 seconds, which keeps the stage running.
  EXPECT_TRUE(stage->Progress(0));
  ASSERT_EQ(spawns.spawns.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(spawns.spawns[static_cast<size_t>(i)].enemy, 2);
  EXPECT_EQ(spawns.spawns[4].enemy, 3);
}

TEST_F(StageStateTest, TheSecondWaveBeginsInTheCallInWhichTheFirstEnds) {
  InstallWaves(Json::array({Sequence(1, 1, 1, 1), Sequence(2, 2, 1, 1)}),
               Json::array({Stage(1, "1, 2")}));
  auto stage = Begin(1);
  EXPECT_TRUE(stage->Progress(0));
  EXPECT_EQ(stage->index(), 0);
  EXPECT_TRUE(stage->Progress(1));  // wave 1 ends; wave 2 spawns its first enemy at once
  EXPECT_EQ(stage->index(), 1);
  ASSERT_EQ(spawns.spawns.size(), 2u);
  EXPECT_EQ(spawns.spawns[1].enemy, 2);
}

TEST_F(StageStateTest, AFinishedStageKeepsReportingFalseAndSpawnsNothing) {
  InstallWaves(Json::array({Sequence(1, 1, 1, 1)}), Json::array({Stage(1, "1")}));
  auto stage = Begin(1);
  EXPECT_TRUE(stage->Progress(0));
  // The only enemy's interval is exactly one second, and reaching it is enough to end the stage.
  EXPECT_FALSE(stage->Progress(1));
  EXPECT_TRUE(stage->finished());
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(stage->Progress(5));
  EXPECT_EQ(spawns.spawns.size(), 1u);
}

TEST_F(StageStateTest, StagesThatCannotBeginAreLoggedWithTheirIdAndNotBegun) {
  InstallWaves(Json::array({Sequence(1, 1, 1, 1)}),
               Json::array({Stage(1, ""), Stage(2, "1, x"), Stage(3, "1, 9")}));
  // The three causes are an empty list, an entry that is not a number, and a wave without
  // sequences.
  for (auto [id, logged] :
       {std::pair{1, "Stage 1 cannot begin"}, std::pair{2, "Stage 2 cannot begin"},
        std::pair{3, "wave 9 has no spawn sequences"}}) {
    // A fresh capture for each case keeps one stage's errors out of the next one's count.
    engine::log::Capture capture;
    EXPECT_EQ(Begin(id), nullptr) << id;
    EXPECT_EQ(capture.Count(engine::log::Level::Error, logged), 1) << id;
  }
  EXPECT_EQ(StageState::Begin(nullptr, *manager, spawns), nullptr);
}

TEST_F(StageStateTest, GetWaveTakesEverySequenceOfTheWaveInRegistryOrder) {
  InstallWaves(Json::array({Sequence(2, 1, 1, 1), Sequence(1, 2, 1, 1), Sequence(2, 3, 1, 1)}),
               Json::array());
  // Wave 2 owns the first and third records, with wave 1's between them, so the result must skip a
  // record and still keep the order.
  WaveDefinition wave = GetWave(*manager, 2);
  ASSERT_EQ(wave.spawnSequences.size(), 2u);
  EXPECT_EQ(wave.spawnSequences[0]->enemy_def_id, 1);
  EXPECT_EQ(wave.spawnSequences[1]->enemy_def_id, 3);
  EXPECT_TRUE(GetWave(*manager, 5).spawnSequences.empty());
}

}  // namespace
}  // namespace tw::game
