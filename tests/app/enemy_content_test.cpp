// The enemy content as the game assembles it: a template for every enemy kind, built with its
// art, target point, hit point bar and four clips, and enemies spawning in the shipped battle.
#include "app/enemy_content.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tw/build_info.hpp>

#include "app/assembled_app.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/battle/effects/drop_item.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/enemies/enemy_hp_bar.hpp"
#include "game/battle/game.hpp"
#include "game/battle/popups/start_game_view.hpp"
#include "game/battle/targeting/target_point.hpp"

namespace tw::app {
namespace {

using game::EnemyType;

// The parameter is an int because that is what the range of kinds yields; type() turns it into the
// enum. The world is a bare one without the assembled game, so a failure points at the enemy
// content itself.
class EnemyContentTest : public ::testing::TestWithParam<int> {
 protected:
  EnemyType type() const { return static_cast<EnemyType>(GetParam()); }
  engine::World world;
};

TEST_P(EnemyContentTest, EachKindBuildsAWalkableTargetableEnemyWithItsOwnArt) {
  // The factory is made first because it is given the world, whose templates are then asked for by
  // the name in the mapping.
  auto factory = MakeEnemyFactory(world);
  const game::EnemyTemplateMapping* mapping = factory->FindMapping(GetParam());
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(mapping->enemyTemplate, EnemyTemplateName(type()));
  // Strictly less, so a range whose two ends are equal fails as well.
  EXPECT_LT(mapping->pathOffset.Min(), mapping->pathOffset.Max());

  engine::Object* root = world.templates().Instantiate(mapping->enemyTemplate);
  ASSERT_NE(root, nullptr);
  auto* enemy = root->GetComponent<game::Enemy>();
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(enemy->animationConfig);
  for (const auto& clip : {enemy->animationConfig->Move(), enemy->animationConfig->Intro(),
                           enemy->animationConfig->Outro(), enemy->animationConfig->Dying()}) {
    // A clip can exist and still animate nothing, so its length and its tracks are checked along
    // with the pointer.
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length, 0) << clip->name;
    EXPECT_FALSE(clip->tracks.empty()) << clip->name;
  }
  // Walking goes on for as long as the path does, so this clip has to start over when it ends.
  EXPECT_TRUE(enemy->animationConfig->Move()->loop);

  auto* point = root->GetComponentInChildren<game::TargetPoint>(true);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Enemy(), enemy);
  auto* collider = point->GetComponent<engine::CircleCollider2D>();
  ASSERT_NE(collider, nullptr);
  // The collider has a layer number and the mask has a bit, hence the shift: layer 9 would give 1
  // << 9 = 512. Equality also means that the mask holds this one layer and no other.
  EXPECT_EQ(1 << collider->layer(), game::TargetPoint::enemyLayerMask);
  EXPECT_TRUE(enemy->hpBar);
  EXPECT_TRUE(enemy->selectionHighlight);
  EXPECT_FALSE(enemy->selectionHighlight->activeSelf());

  const std::string art = EnemyArt(type());
  // An enemy has several sprites, such as those of its bar, so it is enough that one of them shows
  // the art; `|=` keeps a hit found earlier.
  bool drawn = false;
  for (auto* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
    drawn |= sprite->sprite() == art;
  EXPECT_TRUE(drawn) << art;
  std::ifstream file(std::filesystem::path(build::kContentDir) / art);
  std::string firstLine;
  // Reading the first line fails for a missing file and for an empty one, so this covers both. The
  // art is SVG, and the line must open an XML comment.
  ASSERT_TRUE(std::getline(file, firstLine)) << art;
  EXPECT_TRUE(firstLine.starts_with("<!-- ")) << art << " says what it shows";
}

// The end of the range is excluded, so this runs kinds 1 to 19, the same ones as the loop in the
// next test.
INSTANTIATE_TEST_SUITE_P(Kinds, EnemyContentTest, ::testing::Range(1, 20));

TEST(EnemyContent, EveryKindHasArtOfItsOwn) {
  std::set<std::string> files;
  // A set drops duplicates, so 19 names remain only if no two kinds share a file. An empty name
  // would still count as one of the 19, which is why it is ruled out separately.
  for (int kind = 1; kind <= 19; ++kind) files.insert(EnemyArt(static_cast<EnemyType>(kind)));
  EXPECT_EQ(files.size(), 19u);
  EXPECT_FALSE(files.contains(""));
}

TEST(EnemyContent, DropItemsAreMadeWithTheirCoinAndGem) {
  engine::World world;
  auto factory = MakeEffectFactory(world);
  game::DropItem* gold = factory->GoldItem();
  game::DropItem* gem = factory->GemItem();
  ASSERT_NE(gold, nullptr);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gold->GetComponent<engine::SpriteRenderer>()->sprite(), "art/ui/gold.svg");
  EXPECT_EQ(gem->GetComponent<engine::SpriteRenderer>()->sprite(), "art/ui/gem.svg");
  // The item points back to the very factory that made it, compared by address.
  EXPECT_EQ(gold->originFactory, factory.get());
}

// Needs the whole game and not a bare world, because here the battle does the spawning.
class ShippedEnemiesTest : public testing::AssembledApp {};

TEST_F(ShippedEnemiesTest, TheShippedBattleSpawnsEnemiesThatWalkTheBoard) {
  Start(platform::ServiceSettings::Defaults(build::kContentDir));
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  for (int i = 0; i < 30; ++i) world->Step();
  auto* manager = common::PopupManagerProvider::ActiveManager(*world);
  ASSERT_NE(manager, nullptr);
  manager->Get<game::StartGameView>().startButton->Click();
  auto& battle = *host->GetExtension<game::Game>();
  // Ends as soon as two enemies have spawned, or after 600 frames so that a battle without spawns
  // cannot hang the test. The next check tells the two endings apart.
  for (int i = 0; i < 600 && battle.stats().spawned < 2; ++i) world->Step();
  EXPECT_GE(battle.stats().spawned, 2);
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "cannot be spawned"), 0);
  ASSERT_FALSE(battle.enemies().IsEmpty());
  // The collection holds its members by a base type, so the cast also checks that the first one is
  // an enemy. It is kept in a Ref and tested again after the walk, because it could have left the
  // battle during those 120 frames.
  engine::Ref<game::Enemy> enemy = dynamic_cast<game::Enemy*>(battle.enemies().behaviors[0].get());
  ASSERT_TRUE(enemy);
  engine::Vec3 start = enemy->transform().position();
  for (int i = 0; i < 120; ++i) world->Step();
  ASSERT_TRUE(enemy);
  EXPECT_NE(enemy->transform().position(), start);
}

}  // namespace
}  // namespace tw::app
