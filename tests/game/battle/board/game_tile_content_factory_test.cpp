// The content factory and its object factory base: templates by type, heroes by definition, the
// factory's own scene, and templates that are missing or have the wrong root.
#include "game/battle/board/game_tile_content_factory.hpp"

#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace tw::game::testing {
namespace {

using engine::log::Level;

TEST_F(BoardTest, PlainContentsComeFromTheirTemplatesIntoTheFactorysScene) {
  // The scene does not exist until the factory makes its first content, so this check has to come
  // before any Get.
  EXPECT_EQ(world.FindScene("Contents"), nullptr);
  for (GameTileContentType type : {GameTileContentType::Empty, GameTileContentType::Destination,
                                   GameTileContentType::Wall, GameTileContentType::SpawnPoint}) {
    GameTileContent* content = factory->Get(type);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->type, type);
    EXPECT_EQ(content->originFactory, factory.get());
    EXPECT_EQ(content->object().scene(), world.FindScene("Contents"));
  }
  // Each content is a root of its own in the scene, one for each of the four calls.
  EXPECT_EQ(factory->scene().roots().size(), 4u);
}

TEST_F(BoardTest, NoPlainContentForHeroesOrUnknownTypes) {
  EXPECT_EQ(factory->Get(GameTileContentType::Hero), nullptr);
  // The cast makes a value the factory has no template for; it must give null rather than fall
  // back to some other content.
  EXPECT_EQ(factory->Get(static_cast<GameTileContentType>(9)), nullptr);
}

TEST_F(BoardTest, AHeroComesFromTheFirstRowOfItsTypeAndIsInitialised) {
  world.templates().Register<CountingHero>("OtherWarrior", [](engine::Object& root) {
    root.AddComponent<CountingHero>().targetingRange = 9;
  });
  // The order of rows is the point: taking the first row whatever its type, or the last match,
  // would both give "OtherWarrior".
  factory->heroes = {{HeroType::Mage_1, "OtherWarrior"},
                     {HeroType::Warrior_1, "Warrior"},
                     {HeroType::Warrior_1, "OtherWarrior"}};
  auto definition = std::make_shared<HeroDefinition>();
  definition->def_id = static_cast<int32_t>(HeroType::Warrior_1);
  definition->attack_range = 4;
  Hero* hero = factory->Get(definition);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->object().name(), "Warrior");
  EXPECT_EQ(hero->type, GameTileContentType::Hero);
  EXPECT_TRUE(hero->BlocksPath());
  EXPECT_EQ(hero->originFactory, factory.get());
  // The range comes from the definition's attack_range, replacing the 1.5 a hero starts with.
  EXPECT_FLOAT_EQ(hero->targetingRange, 4.0f);

  // The same definition is reused with an id that no row has, so the lookup fails before any
  // template is built.
  definition->def_id = 42;
  engine::log::Capture capture;
  EXPECT_EQ(factory->Get(definition), nullptr);
  EXPECT_TRUE(capture.Contains(Level::Error, "Factory Contents has no hero template for hero 42"));
  EXPECT_EQ(factory->Get(std::shared_ptr<HeroDefinition>()), nullptr);
}

TEST_F(BoardTest, TheHeroBaseStartsWithItsDefaultRange) {
  Hero hero;
  EXPECT_FLOAT_EQ(hero.targetingRange, 1.5f);
  EXPECT_EQ(hero.type, GameTileContentType::Hero);
}

TEST_F(BoardTest, AMissingTemplateOrAWrongRootGivesNoneAndAnError) {
  // This template exists but its root gets no component, which is a different failure from the
  // unknown name "Nowhere" below.
  world.templates().Register("Plain", [](engine::Object&) {});
  factory->emptyTemplate = "Plain";
  factory->wallTemplate = "Nowhere";
  // The root of "Destination" is a GameTileContent but not a Hero, so being of the base type is
  // not enough for a hero row.
  factory->heroes = {{HeroType::Warrior_1, "Destination"}};
  engine::log::Capture capture;
  EXPECT_EQ(factory->Get(GameTileContentType::Empty), nullptr);
  EXPECT_EQ(factory->Get(GameTileContentType::Wall), nullptr);
  auto definition = std::make_shared<HeroDefinition>();
  definition->def_id = 1;
  EXPECT_EQ(factory->Get(definition), nullptr);
  // The whole list is compared, so each failed Get must log exactly one error, in the order of the
  // calls.
  EXPECT_EQ(
      capture.Texts(Level::Error),
      (std::vector<std::string>{
          "Factory Contents: the root of template \"Plain\" is not a tw::game::GameTileContent",
          "Factory Contents has no template named \"Nowhere\"",
          "Factory Contents: the root of template \"Destination\" is not a tw::game::Hero"}));
  // The objects built for nothing go at the end of the frame.
  world.Step();
  EXPECT_TRUE(factory->scene().roots().empty());
}

TEST_F(BoardTest, RecyclingAContentDestroysItsObject) {
  GameTileContent* content = factory->Get(GameTileContentType::Wall);
  engine::Ref<GameTileContent> ref = content;
  content->Recycle();
  // Recycling only marks the object; the content can still be read here because it is freed by the
  // step that follows, and then the Ref turns false.
  EXPECT_TRUE(content->isDestroyed());
  world.Step();
  EXPECT_FALSE(ref);
}

TEST_F(BoardTest, SettingATilesContentRecyclesTheOldOneAndMovesTheNewOne) {
  board->LayOutBare({2, 1});
  GameTile& tile = At(1, 0);
  GameTileContent* first = factory->Get(GameTileContentType::Wall);
  tile.Content(first);
  EXPECT_EQ(tile.ContentType(), GameTileContentType::Wall);
  EXPECT_TRUE(tile.BlocksPath());
  // Cell (1, 0) has its centre at 2 + 1 + 0.5 = 3.5 and 1 + 0.5 = 1.5; setting the content moved
  // it there.
  EXPECT_EQ(first->transform().position(), (engine::Vec3{3.5f, 1.5f, 1.0f}));
  tile.Content(factory->Get(GameTileContentType::SpawnPoint));
  // The old pointer may still be read because no frame has run since the replacement. After a
  // world step it would dangle.
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_EQ(tile.ContentType(), GameTileContentType::SpawnPoint);
  EXPECT_FALSE(tile.BlocksPath());
  // A tile without a content counts as Empty, so callers can ask for the type without checking for
  // null first.
  tile.Content(nullptr);
  EXPECT_EQ(tile.ContentType(), GameTileContentType::Empty);
}

}  // namespace
}  // namespace tw::game::testing
