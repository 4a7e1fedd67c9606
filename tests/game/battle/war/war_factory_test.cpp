// The war factory and the battle's spawns of its entities: where they live, who made them, and
// what happens without a template or a factory.
#include "game/battle/war/war_factory.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "game/battle/war/war_fixture.hpp"

namespace tw::game::testing {
namespace {

TEST_F(WarTest, SpawnedEntitiesJoinTheOtherEntitiesInTheFactorysSceneUntilANewGame) {
  Shell* shell = game->SpawnShell();
  ShellShadow* shadow = game->SpawnShellShadow();
  Explosion* explosion = game->SpawnExplosion();
  ASSERT_NE(shell, nullptr);
  ASSERT_NE(shadow, nullptr);
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(game->nonEnemies().Count(), 3u);
  for (WarEntity* entity : {static_cast<WarEntity*>(shell), static_cast<WarEntity*>(shadow),
                            static_cast<WarEntity*>(explosion)}) {
    EXPECT_EQ(entity->originFactory, warFactory.get());
    EXPECT_EQ(entity->object().scene(), &warFactory->scene());
  }
  game->BeginNewGame();  // recycles them all, even without a stage to begin
  EXPECT_TRUE(game->nonEnemies().IsEmpty());
  EXPECT_TRUE(shell->isDestroyed());
  EXPECT_TRUE(explosion->isDestroyed());
}

TEST_F(WarTest, AMissingTemplateMakesNothingAndSaysSo) {
  engine::log::Capture capture;
  warFactory->shellTemplate = "Nowhere";
  EXPECT_EQ(game->SpawnShell(), nullptr);
  EXPECT_TRUE(game->nonEnemies().IsEmpty());
  EXPECT_GT(capture.Count(engine::log::Level::Error, "Nowhere"), 0);
}

TEST_F(WarTest, WithoutAWarFactoryNothingSpawns) {
  engine::log::Capture capture;
  game->warFactory.reset();
  EXPECT_EQ(game->SpawnExplosion(), nullptr);
  EXPECT_EQ(game->SpawnShell(), nullptr);
  EXPECT_TRUE(game->nonEnemies().IsEmpty());
  EXPECT_GT(capture.Count(engine::log::Level::Error, "war factory"), 0);
}

}  // namespace
}  // namespace tw::game::testing
