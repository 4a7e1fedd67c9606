// A host with definitions, the game model and an unstarted battle controller, and a hero items
// screen built in code with every field the screen writes, for the screen's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app/app_controller.hpp"
#include "common/popup/popup_parent_behaviour.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/hero_item_definition.hpp"
#include "game/data/level_function_definition.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/hero_items/cell_hero.hpp"
#include "game/ui/hero_items/hero_item_view.hpp"
#include "game/ui/hero_items/hero_items_view.hpp"
#include "game/ui/hero_items/hero_scroll_view.hpp"
#include "support/scratch_dir.hpp"

namespace tw::game::testing {

// Builds what a hero items test needs in one engine world: definitions, model, battle and a
// hand-wired HeroItemsView with its scrolling card list. A test calls Build with its heroes, items
// and gems, which registers the card and row templates before the screen that names them is
// created. Open then shows the screen, Frames advances the world, and Card, ItemRows and TextOf
// read the outcome. The model and the screen share the world, so a change made through one can be
// observed in the other.
inline constexpr const char* kCardTemplate = "TestHeroCard";
inline constexpr const char* kRowTemplate = "TestHeroItemRow";

// The figures are picked for their formatted form: 12.3456 damage reads as 12.35, a 0.05 chance as
// 5% and 1.5 critical damage as 150%.
inline std::shared_ptr<HeroDefinition> MakeHero(int32_t defId, std::string name,
                                                std::string assetName) {
  auto hero = std::make_shared<HeroDefinition>();
  hero->def_id = defId;
  hero->name = std::move(name);
  hero->asset_name = std::move(assetName);
  // Reads hero->name because the parameter was moved from two lines earlier.
  hero->basic_attack_desc = "Attack of " + hero->name;
  hero->attack_range = 2;
  hero->attacks_per_second = 1.25f;
  hero->critical_chance = 0.05f;
  hero->critical_damage = 1.5f;
  hero->damage_base = 12.3456f;
  return hero;
}

// The item belongs to its hero by name, not by id. Only the critical chance has an increment, 5%
// for each level, so the other increments print as zero.
inline std::shared_ptr<HeroItemDefinition> MakeItem(int32_t defId, std::string heroName,
                                                    int32_t price) {
  auto item = std::make_shared<HeroItemDefinition>();
  item->def_id = defId;
  item->hero_name = std::move(heroName);
  item->item_slot = 1;
  // Matches the file names item_1 and item_2 in the row template; an item with another id finds no
  // picture there.
  item->asset_name = "item_" + std::to_string(defId);
  item->item_description = "{0}'s charm";
  item->critical_chance_incr = 0.05f;
  item->levelup_gem_price = price;
  return item;
}

// The damage function leaves damage_base as it is: 0·x + 0·x^1 + 1.
inline std::shared_ptr<LevelFunctionDefinition> IdentityDamage() {
  auto function = std::make_shared<LevelFunctionDefinition>();
  function->stat = "damage";
  function->x = std::string(LevelFunctionDefinition::X_hero_level);
  function->b = 1;
  function->d = 1;
  return function;
}

// Derived tests must call Build before they touch the pointers below, which are null until then.
class HeroItemsFixture : public ::testing::Test {
 protected:
  // Runs before Build creates the model, so files under the persistent path land in the scratch
  // directory. A derived SetUp has to call this one first.
  void SetUp() override { engine::Application::SetPersistentDataPath(dataDir.path()); }

  // The host and the screen, with these definitions; the model starts with `gems`.
  void Build(std::vector<std::shared_ptr<HeroDefinition>> heroes,
             std::vector<std::shared_ptr<HeroItemDefinition>> items, int32_t gems) {
    auto data = std::make_shared<DefinitionData>();
    // Each table is emplaced even from an empty list, so a test without heroes has a present but
    // empty table.
    data->Heroes.emplace(std::move(heroes));
    data->Hero_items.emplace(std::move(items));
    data->Level_functions.emplace(std::vector{IdentityDamage()});
    // The list and the screen refer to templates by name, so the names are registered before
    // either is built.
    RegisterTemplates();
    engine::World::BuildScope scope(world);
    engine::Object& root = world.CreateObject("App");
    host = &root.AddComponent<common::AppController>();
    definitions = &root.CreateChild("Definitions").AddComponent<DefinitionsManager>();
    model = &root.CreateChild("GameModel").AddComponent<GameModel>();
    battle = &root.CreateChild("Battle").AddComponent<Game>();
    definitions->SetDefinitionData(data);
    // Never started: the screen's frames must not run the host's start-up, which would load
    // definitions and progress of its own.
    host->SetEnabled(false);
    // Adds the difference, so the total is exactly `gems` whatever the model began with: starting
    // from 0, a request for 25 adds 25.
    model->AddGems(gems - model->GemsAmount());
    BuildScreen();
  }

  // Called at the end of Build, inside its BuildScope and after the definitions and the model are
  // in place.
  void BuildScreen() {
    engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>().SetRootSize({500, 1000});
    canvas.AddComponent<common::PopupParentBehaviour>();
    engine::Object& root = canvas.CreateChild("HeroItems");
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    view = &root.AddComponent<HeroItemsView>();
    engine::Object& list = root.CreateChild("List");
    auto& listRect = list.AddComponent<engine::ui::RectTransform>();
    // Anchored across the full width of the parent with a height of 100, so the list is 500 wide
    // and shows five cards of size 100.
    listRect.SetAnchors({0, 1}, {1, 1});
    listRect.SetSizeDelta({0, 100});
    scroll = &list.AddComponent<HeroScrollView>();
    scroll->cellSize = 100;
    scroll->cellTemplate = kCardTemplate;
    view->heroList = scroll;
    view->characterImage = &Add<engine::ui::Image>(root, "Portrait");
    view->characterLevel = &Label(root, "Level");
    // The labels share one object name; tests reach them through the view's fields, so the name
    // does not matter.
    for (auto* field : {&view->statsDescription, &view->damageValue, &view->damageIncValue,
                        &view->critChanceValue, &view->critChanceIncValue, &view->critDamageValue,
                        &view->critDamageIncValue, &view->rangeValue, &view->attacksValue,
                        &view->attacksIncValue})
      *field = &Label(root, "Stat");
    engine::Object& group = root.CreateChild("Items");
    // Parent of the item rows; ItemRows counts its children.
    view->itemsGroup = &group.AddComponent<engine::ui::RectTransform>();
    view->heroItemTemplate = kRowTemplate;
    // The picture of the first hero, hero_a, is placed last, behind one named just a. Choosing by
    // index or by a partial name would give a different file.
    view->heroImages = {"art/heroes/a.svg", "art/heroes/hero_b.svg", "art/heroes/hero_a.svg"};
  }

  // The builders run for each card or row made from a template. They capture nothing and rely on
  // the static helpers Add and Label, so they do not depend on the fixture object.
  void RegisterTemplates() {
    world.templates().Register<CellHero>(kCardTemplate, [](engine::Object& root) {
      root.AddComponent<engine::ui::RectTransform>();
      auto& cell = root.AddComponent<CellHero>();
      cell.message = &Label(root, "Name");
      cell.image = &Add<engine::ui::Image>(root, "Portrait");
      cell.button = &Add<engine::ui::Button>(root, "Button");
      cell.selectedFrame = &Add<engine::ui::Image>(root, "Selected");
      cell.heroImages = {"art/heroes/hero_a.svg", "art/heroes/hero_b.svg"};
    });
    world.templates().Register<HeroItemView>(kRowTemplate, [](engine::Object& root) {
      root.AddComponent<engine::ui::RectTransform>();
      auto& row = root.AddComponent<HeroItemView>();
      for (auto* field : {&row.Text, &row.damageValue, &row.critChanceValue, &row.critDamageValue,
                          &row.attacksValue, &row.levelValue, &row.gemValue})
        *field = &Label(root, "Text");
      row.Icon = &Add<engine::ui::Image>(root, "Icon");
      row.buyButton = &Add<engine::ui::Button>(root, "Buy");
      row.itemImages = {"art/items/item_1.svg", "art/items/item_2.svg"};
    });
  }

  // Gives every part its own child object with a RectTransform, added before the component itself.
  template <typename T>
  static T& Add(engine::Object& parent, const char* name) {
    engine::Object& child = parent.CreateChild(name);
    child.AddComponent<engine::ui::RectTransform>();
    return child.AddComponent<T>();
  }
  static engine::ui::Label& Label(engine::Object& parent, const char* name) {
    return Add<engine::ui::Label>(parent, name);
  }

  // Opens the screen as the HUD does: open, then Initialize.
  void Open() {
    view->OnOpenPopup({});
    // OnOpenPopup comes first and subscribes to the model's hero changes; Initialize then rebuilds
    // the list and selects the first card. The pair can be repeated after OnClosePopup.
    view->Initialize();
  }
  // One Step is one frame of a sixtieth of a second, so 9 frames make 0.15 s.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step();
  }
  static const std::string& TextOf(const engine::Ref<engine::ui::Label>& label) {
    return label->text();
  }
  // The cast is unchecked and holds because kCardTemplate builds a CellHero. Tests check for null
  // first where a card might not be laid out.
  CellHero* Card(int index) const { return static_cast<CellHero*>(scroll->CellFor(index)); }
  // Skips destroyed rows, which remain among the children until the frame ends.
  int ItemRows() const {
    int alive = 0;
    for (const auto& child : view->itemsGroup->object().children())
      if (!child->isDestroyed()) ++alive;
    return alive;
  }

  // First of the members, so it is destroyed last, after the world and the model in it.
  platform::testing::ScratchDir dataDir;
  engine::log::Capture capture;
  engine::World world;
  // This and the pointers below are borrowed from objects that the world owns.
  common::AppController* host = nullptr;
  DefinitionsManager* definitions = nullptr;
  GameModel* model = nullptr;
  Game* battle = nullptr;
  HeroItemsView* view = nullptr;
  HeroScrollView* scroll = nullptr;
};

}  // namespace tw::game::testing
