// The hero items screen with the shipped content: it opens over the battle and pauses it, its
// close button resumes the battle, the gems and the item's level follow every purchase, every
// hero and item of the shipped definitions has its art, and the open screen renders offscreen
// (TW_SCREENSHOT_DIR keeps the picture for a look).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tw/build_info.hpp>

#include "app/assembled_app.hpp"
#include "app/hero_items_content.hpp"
#include "app/ui_content.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/rgba_image.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/game.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/hero_item_definition.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/hero_items/cell_hero.hpp"
#include "game/ui/hero_items/hero_item_view.hpp"
#include "game/ui/hero_items/hero_items_view.hpp"
#include "game/ui/hero_items/sprite_lookup.hpp"

namespace tw::app {
namespace {

// Opens the hero items screen over the battle with the shipped content and checks pausing, the
// displayed numbers, purchases, the art files and a rendered picture. Tests start the game, set
// the gem balance through the model, open the screen with OpenScreen and step frames until its
// animation is done. Buying goes through the row's button, and the results are read back from the
// labels and the model.
class HeroItemsScreenTest : public testing::AssembledApp {
 protected:
  // The callback is handed on to Assemble and may be empty; the rendering test uses it to attach
  // its presenter to the world.
  void StartShipped(const std::function<void(engine::World&)>& beforeContent = {}) {
    Assemble(platform::ServiceSettings::Defaults(build::kContentDir), beforeContent);
    Run();
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step();
  }
  // As the HUD's heroes button does.
  game::HeroItemsView& OpenScreen() {
    auto& view = common::PopupManagerProvider::ActiveManager(*world)->Open<game::HeroItemsView>();
    // Opening the popup and filling it are separate steps, and Initialize must follow each
    // opening.
    view.Initialize();
    return view;
  }
  game::Game& battle() { return *host->GetExtension<game::Game>(); }
};

TEST_F(HeroItemsScreenTest, OpeningPausesTheBattleAndTheCloseButtonResumesIt) {
  StartShipped();
  battle().BeginNewGame();
  game::HeroItemsView& view = OpenScreen();
  EXPECT_TRUE(battle().paused());
  Frames(30);  // the opening animation
  ASSERT_FALSE(view.CloseButtons.empty());
  // The button has to accept input before it is clicked, which is why the opening animation is
  // allowed to finish first.
  ASSERT_TRUE(view.CloseButtons.front()->IsInteractable());
  view.CloseButtons.front()->Click();
  // The battle resumes on the click itself; the popup becomes invisible only after the frames that
  // follow.
  EXPECT_FALSE(battle().paused());
  Frames(30);
  EXPECT_FALSE(view.IsVisible());
}

TEST_F(HeroItemsScreenTest, TheShippedFirstHeroShowsItsStatsAndItsItem) {
  StartShipped();
  auto* model = host->GetExtension<game::GameModel>();
  // Adding the difference brings the balance to exactly 100 whatever it was: a start of 30 would
  // add 70.
  model->AddGems(100 - model->GemsAmount());
  game::HeroItemsView& view = OpenScreen();
  Frames(30);
  EXPECT_EQ(view.statsDescription->text().empty(), false);
  EXPECT_EQ(view.critDamageValue->text(), "150%");
  EXPECT_EQ(view.critChanceValue->text(), "5%");
  ASSERT_NE(view.itemRow(), nullptr);
  // Before the purchase the row shows what the item offers; afterwards the same amounts appear in
  // brackets beside the hero's own stats.
  EXPECT_EQ(view.itemRow()->critDamageValue->text(), "+10%");
  EXPECT_EQ(view.itemRow()->attacksValue->text(), "+0.08");
  view.itemRow()->buyButton->Click();
  EXPECT_EQ(view.critDamageIncValue->text(), "(+10%)");
  EXPECT_EQ(view.attacksIncValue->text(), "(+0.08)");
  // The price is 10 gems, so 100 - 10 = 90 are left.
  EXPECT_EQ(model->GemsAmount(), 90);
}

TEST_F(HeroItemsScreenTest, TheGemBalanceAndTheItemLevelFollowEveryPurchase) {
  StartShipped();
  auto* model = host->GetExtension<game::GameModel>();
  game::HeroItemsView& view = OpenScreen();
  Frames(30);
  ASSERT_NE(view.itemRow(), nullptr);
  int32_t price = view.itemRow()->heroItemDefinition()->levelup_gem_price;
  ASSERT_GT(price, 0);
  // Enough for two purchases with one gem over. At a price of 10 the balance starts at 21 and goes
  // to 11 and then 1, which cannot pay for a third.
  model->AddGems(2 * price + 1 - model->GemsAmount());
  view.Initialize();  // as a new opening does: the row prices against the gems now there
  Frames(2);
  engine::Object* bar = view.object().FindChild("TitleBar");
  ASSERT_NE(bar, nullptr);
  auto* balance = bar->FindChild("GemBalance")->GetComponent<engine::ui::Label>();
  Frames(1);
  EXPECT_EQ(balance->text(), fmt::format("{}", 2 * price + 1));
  EXPECT_EQ(view.itemRow()->itemLevelValue->text(), "Item level 0");
  // Two purchases, then one the gems no longer cover.
  for (int32_t bought = 1; bought <= 3; ++bought) {
    // Each purchase replaces the row, so it is fetched again through itemRow(); a pointer kept
    // from an earlier pass would refer to the old one.
    view.itemRow()->buyButton->Click();
    Frames(2);  // the replaced row goes at the end of the frame
    // The level stops at 2: passes 1, 2 and 3 expect levels 1, 2 and 2, so the refused third click
    // must change neither the level nor the balance.
    int32_t level = std::min(bought, 2);
    // Adds the pass number to any failure message from the checks below.
    SCOPED_TRACE(bought);
    EXPECT_EQ(balance->text(), fmt::format("{}", 2 * price + 1 - level * price));
    ASSERT_NE(view.itemRow(), nullptr);
    EXPECT_EQ(view.itemRow()->itemLevelValue->text(), fmt::format("Item level {}", level));
    EXPECT_EQ(view.itemRow()->levelValue->text(), "") << "the row's own level label stays empty";
  }
}

TEST_F(HeroItemsScreenTest, EveryShippedHeroAndItemHasItsArt) {
  StartShipped();
  const auto* definitions = game::DefinitionsManager::Of(host);
  const auto* heroes = definitions->GetDefinitions<game::HeroDefinition>();
  const auto* items = definitions->GetDefinitions<game::HeroItemDefinition>();
  ASSERT_NE(heroes, nullptr);
  ASSERT_NE(items, nullptr);
  const std::filesystem::path content = build::kContentDir;
  for (const auto& hero : *heroes) {
    std::string sprite = game::FindSpriteNamed(HeroPortraitSprites(), hero->asset_name);
    // This check is needed beside the next one: joining an empty name to the content directory
    // gives the directory itself, which exists.
    EXPECT_FALSE(sprite.empty()) << hero->asset_name;
    EXPECT_TRUE(std::filesystem::exists(content / sprite)) << sprite;
  }
  // Items are looked up in their own sprite list, separate from the portraits.
  for (const auto& item : *items) {
    std::string sprite = game::FindSpriteNamed(HeroItemSprites(), item->asset_name);
    EXPECT_FALSE(sprite.empty()) << item->asset_name;
    EXPECT_TRUE(std::filesystem::exists(content / sprite)) << sprite;
  }
}

TEST_F(HeroItemsScreenTest, TheOpenScreenRendersAtPhoneSize) {
  std::string error;
  // The window is hidden, so the real backend draws without showing anything on the desktop.
  auto window = engine::Window::Open({.title = "hero items", .hidden = true}, error);
  ASSERT_NE(window, nullptr) << error;
  // Declared after the window, so it is destroyed before the backend it draws with. The render
  // hook refers to this local variable, so the world must not be stepped after the test body has
  // returned.
  std::unique_ptr<engine::FramePresenter> presenter;
  StartShipped([&](engine::World& w) {
    presenter = std::make_unique<engine::FramePresenter>(w, window->backend());
    // Without this setting there would be no kept picture for lastFrame() to return further down.
    presenter->SetKeepLastFrame(true);
    w.AddPhaseHook(engine::FramePhase::Render,
                   [&presenter] { presenter->list().Clear(UiColors::kBackground); });
  });
  auto* model = host->GetExtension<game::GameModel>();
  model->AddGems(25 - model->GemsAmount());
  model->SetHeroItemLevel(2, 2, 3);
  game::HeroItemsView& view = OpenScreen();
  Frames(30);
  // Every hero in turn, as a player taps through the list.
  for (int index = 0; index < view.heroList->DataCount(); ++index) {
    view.heroList->JumpTo(index, game::Alignment::Middle);
    // CellFor can give a cell only for an item that has been laid out, so the layout is done at
    // once instead of waiting for a frame after the jump.
    view.heroList->LayoutCells();
    auto* card = static_cast<game::CellHero*>(view.heroList->CellFor(index));
    ASSERT_NE(card, nullptr) << index;
    // The click must select the hero on this card, which the next line checks by its definition
    // identifier.
    card->button->Click();
    EXPECT_EQ(view.lastSelectedHeroDefId(), card->heroData->DefId());
    Frames(20);
    const engine::RgbaImage& frame = presenter->lastFrame();
    // An empty picture means the frame could not be read back, and the presenter keeps the reason.
    ASSERT_FALSE(frame.empty()) << presenter->lastFrameError();
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.height, 960);
    // Pictures are written only when the variable is set, and a failed write then fails the test.
    // File names count from 1, so index 0 becomes hero_items_screen_1.png.
    if (const char* dir = std::getenv("TW_SCREENSHOT_DIR")) {
      auto file = std::filesystem::path(dir) / fmt::format("hero_items_screen_{}.png", index + 1);
      ASSERT_TRUE(engine::SavePng(frame, file, error)) << error;
    }
  }
}

}  // namespace
}  // namespace tw::app
