// The back key (Escape) over every popup of the assembled game: whatever was open, a stage can
// still be begun afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/assembled_app.hpp"
#include "app/stage_start.hpp"
#include "common/popup/popup_behaviour.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "game/battle/game.hpp"
#include "game/battle/popups/end_game_view.hpp"
#include "game/battle/popups/game_updated_view.hpp"
#include "game/battle/popups/start_game_view.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/flow/failed_game_view.hpp"
#include "game/ui/flow/game_start_failed_popup.hpp"
#include "game/ui/flow/reset_confirm_view.hpp"
#include "game/ui/flow/test_list_views.hpp"
#include "game/ui/flow/test_popup.hpp"
#include "game/ui/hero_controls/hero_controls_view.hpp"
#include "game/ui/hero_items/hero_items_view.hpp"
#include "game/ui/shop/shop_result_popups.hpp"
#include "game/ui/shop/shop_view.hpp"
#include "platform/store/in_app_store.hpp"

namespace tw::app {
namespace {

// Wren, the hero of the first stage's slot.
constexpr int32_t kBackKeyHeroDefId = 3;

// Checks that the back key cannot leave the player stuck. Each BackKeyCase says how to open one
// popup and whether to lose a stage first; the single test body starts the assembled game, opens
// the popup, presses back four times and then tries to begin a stage. A new popup gets covered by
// adding a case to the list at the end. Every case runs in a fixture of its own, so no popup or
// saved file carries over to the next.
struct BackKeyCase {
  // Becomes the test's name through the generator at the end of the list, so it must be unique and
  // hold only letters, digits and underscores, as GoogleTest requires.
  std::string name;
  // Opens the popup as the game does, on top of whatever start-up left; null for a case that
  // looks at what start-up (or a defeat) opened by itself.
  std::function<common::PopupBehaviour*(common::PopupManager&)> open;
  // Lose the first stage before opening: the end-of-game popup is under the popup.
  bool afterDefeat = false;
};

// Lets GoogleTest print a case by its name in failure messages. It has to stay in the namespace of
// BackKeyCase to be found.
std::ostream& operator<<(std::ostream& out, const BackKeyCase& c) { return out << c.name; }

// Makes the open function for popups that are complete after Open and need no Initialize call.
template <typename T>
std::function<common::PopupBehaviour*(common::PopupManager&)> Plain() {
  return [](common::PopupManager& popups) -> common::PopupBehaviour* { return &popups.Open<T>(); };
}

class BackKeyTest : public testing::AssembledApp,
                    public ::testing::WithParamInterface<BackKeyCase> {
 protected:
  // Looked up on each call and not checked for null, so use it only after Start.
  common::PopupManager& popups() { return *common::PopupManagerProvider::ActiveManager(*world); }
  // Steps the world only; the service pump, which Run polls before each step, is left alone here.
  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) world->Step();
  }
  // The back key, then long enough for a closing animation to end.
  void PressBack() {
    popups().CloseActualByBackKey();
    StepFrames(90);
  }
};

TEST_P(BackKeyTest, LeavesAWayIntoAStage) {
  Start(platform::ServiceSettings::Defaults(build::kContentDir));
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  auto* battle = host->GetExtension<game::Game>();
  auto* model = host->GetExtension<game::GameModel>();
  ASSERT_NE(battle, nullptr);
  ASSERT_NE(model, nullptr);
  if (GetParam().afterDefeat) {
    // A stage has to be running before it can be lost.
    ASSERT_TRUE(PressStartButton(*host));
    StepFrames(90);
    // Zero health is the defeat. Two frames later the scenario must be gone and the end-of-game
    // popup open, otherwise the case would test the wrong starting point.
    model->SetPlayerHealth(0);
    StepFrames(2);
    ASSERT_EQ(battle->activeScenario(), nullptr);
    ASSERT_TRUE(popups().IsVisible<game::EndGameView>());
  }
  // Stays null for the StartPopup and EndOfGamePopup cases. Both visibility checks are then
  // skipped, and the case rests on the stage beginning at the end.
  common::PopupBehaviour* opened = GetParam().open ? GetParam().open(popups()) : nullptr;
  StepFrames(60);
  if (opened) {
    // Makes sure the popup really opened; without this, the check that it is closed later would
    // pass for one that never showed.
    ASSERT_TRUE(opened->IsVisible());
  }

  // A player who keeps pressing back: more presses than there are popups open.
  for (int press = 0; press < 4; ++press) PressBack();

  if (opened) {
    EXPECT_FALSE(opened->IsVisible()) << "the back key closes it";
  }
  // The button depends on what lies at the bottom: the end-of-game popup after a defeat, the start
  // popup otherwise.
  bool begun = GetParam().afterDefeat ? PressEndGameButton(*host) : PressStartButton(*host);
  ASSERT_TRUE(begun) << "no popup left to begin a stage with";
  // The press alone is not enough: a stage must actually be running.
  EXPECT_NE(battle->activeScenario(), nullptr);
}

// A third value of true in a case sets afterDefeat; where it is missing, the popup opens over what
// start-up left.
INSTANTIATE_TEST_SUITE_P(
    EveryPopup, BackKeyTest,
    ::testing::Values(BackKeyCase{"StartPopup", nullptr},
                      BackKeyCase{"EndOfGamePopup", nullptr, true},
                      BackKeyCase{"UpdatePopup", Plain<game::GameUpdatedView>()},
                      BackKeyCase{"HeroControls",
                                  [](common::PopupManager& popups) -> common::PopupBehaviour* {
                                    auto& view = popups.Open<game::HeroControlsView>();
                                    view.Initialize(kBackKeyHeroDefId, {270, 500});
                                    return &view;
                                  }},
                      BackKeyCase{"HeroControlsAfterDefeat",
                                  [](common::PopupManager& popups) -> common::PopupBehaviour* {
                                    // The same popup as in the case before, this time above the
                                    // end-of-game popup.
                                    auto& view = popups.Open<game::HeroControlsView>();
                                    view.Initialize(kBackKeyHeroDefId, {270, 500});
                                    return &view;
                                  },
                                  true},
                      BackKeyCase{"HeroItems",
                                  [](common::PopupManager& popups) -> common::PopupBehaviour* {
                                    auto& view = popups.Open<game::HeroItemsView>();
                                    view.Initialize();
                                    return &view;
                                  }},
                      BackKeyCase{"ResetConfirm", Plain<game::ResetConfirmView>()},
                      BackKeyCase{"ResetConfirmAfterDefeat", Plain<game::ResetConfirmView>(), true},
                      BackKeyCase{"Shop", Plain<game::ShopView>()},
                      BackKeyCase{"ShopAfterDefeat", Plain<game::ShopView>(), true},
                      BackKeyCase{"ShopPurchaseFailed",
                                  [](common::PopupManager& popups) -> common::PopupBehaviour* {
                                    auto& view = popups.Open<game::ShopFailedPurchase>();
                                    // The product is built by hand from an id and a price text, so
                                    // the popup is shown without any purchase being made.
                                    view.Initialize({"gems_small", "USD 0.99"},
                                                    platform::PurchaseFailureReason::UserCancelled);
                                    return &view;
                                  }},
                      BackKeyCase{"ShopPurchaseConfirmed", Plain<game::ShopConfirmedPurchase>()},
                      BackKeyCase{"VideoFailed",
                                  [](common::PopupManager& popups) -> common::PopupBehaviour* {
                                    auto& view = popups.Open<game::VideoAdFailedView>();
                                    view.Initialize("no ad is ready");
                                    return &view;
                                  }},
                      BackKeyCase{"TestPopup", Plain<game::TestPopup>()},
                      BackKeyCase{"HeroList", Plain<game::HeroTestView>()},
                      BackKeyCase{"CardList", Plain<game::TestCardsView>()},
                      BackKeyCase{"DemoPopup", Plain<common::TemplatePopupBehaviour>()},
                      BackKeyCase{"StartFailedQuit", Plain<game::GameStartFailedPopup>()},
                      BackKeyCase{"StartFailure", Plain<game::FailedGameView>()},
                      // Two popups over the start popup: each press closes the one on top.
                      BackKeyCase{"ShopOverHeroItems",
                                  [](common::PopupManager& popups) -> common::PopupBehaviour* {
                                    // Only the shop is returned, so only its visibility is
                                    // checked. With the start popup there are three popups, still
                                    // fewer than the four presses.
                                    popups.Open<game::HeroItemsView>().Initialize();
                                    return &popups.Open<game::ShopView>();
                                  }}),
    [](const ::testing::TestParamInfo<BackKeyCase>& param) { return param.param.name; });

}  // namespace
}  // namespace tw::app
