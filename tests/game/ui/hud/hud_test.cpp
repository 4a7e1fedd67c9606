// The HUD: counters that follow the model's currency changes, the bonus label that only a bonus
// writes, the stage number, the switch from the loading bar to the controls when start-up
// completes, buttons for screens that this build lacks, the speed cycle and the sound switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/app/app_controller.hpp"
#include "common/app/app_extension.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/popup/popup_parent_behaviour.hpp"
#include "common/preferences/player_preferences.hpp"
#include "common/sounds/sounds_manager.hpp"
#include "engine/application.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/model/model_test_support.hpp"
#include "game/popup_wrapper.hpp"
#include "game/ui/hud/hud_controller.hpp"
#include "game/ui/hud/hud_currency_view.hpp"
#include "game/ui/hud/play_speed_button.hpp"
#include "game/ui/hud/popup_by_name.hpp"
#include "game/ui/hud/sound_toggle_button.hpp"
#include "game/ui/hud/stage_number_view.hpp"
#include "support/scratch_dir.hpp"

namespace tw::game {
namespace hud_test {

// Stands in for a screen of the game.
class ScreenPopup final : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(ScreenPopup, PopupWrapper<common::AppController>)
};
// Popups are looked up by this string, so it has to follow the class if ScreenPopup is renamed or
// moved to another namespace.
constexpr const char* kScreenPopupName = "tw::game::hud_test::ScreenPopup";

// Holds the host's start-up until the test lets it complete.
class PendingExtension final : public common::AppExtension {
  TW_REGISTER_CLASS(PendingExtension, common::AppExtension)

 public:
  // Only stores the completion callback and drops the failure one, so the host keeps waiting until
  // Complete is called.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)>) override {
    _onComplete = std::move(onComplete);
  }
  void Complete() {
    // The member is emptied before the callback runs, so each stored callback runs at most once.
    // StartUp relies on this, as it calls Complete after every frame, including those before
    // Initialize has stored anything.
    if (_onComplete) std::exchange(_onComplete, {})();
  }

 private:
  std::function<void()> _onComplete;
};

}  // namespace hud_test

namespace {

// The initial text works as a marker: a test can pass one such as "design time" and later see
// whether the view wrote to the label.
engine::ui::Label& AddLabel(engine::Object& parent, const char* name, std::string text = "") {
  auto& label = parent.CreateChild(name).AddComponent<engine::ui::Label>();
  label.SetText(std::move(text));
  return label;
}

class HudCurrencyViewTest : public ::testing::Test {
 protected:
  HudCurrencyViewTest() {
    engine::World::BuildScope scope(host.world);
    engine::Object& object = host.world.CreateObject("Counters");
    // The counters start inactive, so each test chooses the moment of enabling and can change the
    // model before it.
    object.SetActive(false);
    view = &object.AddComponent<HudCurrencyView>();
    view->goldAmountValue = &AddLabel(object, "Gold");
    view->goldIncreseLabel = &AddLabel(object, "Bonus", "design time");
    view->gemAmountValue = &AddLabel(object, "Gems");
  }

  // A reset adds the stage index reached to the bonus: reaching `index` and resetting once
  // makes the bonus `index`.
  void EarnBonus(int32_t index) {
    while (host.model->CurrentStageIndex() < index) host.model->IncreaseStageIndex();
    // The climb above only goes up, so an index already reached is kept. Repeated calls add to the
    // bonus instead of replacing it.
    host.model->Reset();
  }

  model_test::TempDataDir dataDir;
  model_test::ModelHost host{dataDir};
  HudCurrencyView* view = nullptr;
};

TEST_F(HudCurrencyViewTest, RefreshesWhenEnabledAndOnEveryCurrencyChange) {
  host.model->AddGold(12345);
  host.model->AddGems(7);
  view->object().SetActive(true);
  // Both amounts were added while the view was inactive, so these texts can only come from the
  // refresh on enabling.
  EXPECT_EQ(view->goldAmountValue->text(), "12.345K");
  EXPECT_EQ(view->gemAmountValue->text(), "7");

  // Tops the gold up to exactly 1000000, the first amount shown in millions.
  host.model->AddGold(1000000 - 12345);
  EXPECT_EQ(view->goldAmountValue->text(), "1.000M");
  host.model->AddGems(993);
  EXPECT_EQ(view->gemAmountValue->text(), "1000") << "gems are shown in full";
}

TEST_F(HudCurrencyViewTest, StopsFollowingTheModelWhileDisabled) {
  view->object().SetActive(true);
  view->object().SetActive(false);
  host.model->AddGold(50);
  // The "0" was written by the first enabling; the 50 gold arrived while the view was disabled and
  // is picked up by the next enabling.
  EXPECT_EQ(view->goldAmountValue->text(), "0");
  view->object().SetActive(true);
  EXPECT_EQ(view->goldAmountValue->text(), "50");
  // The view has been enabled twice by now. A handler that was not removed on disabling would make
  // this 2.
  EXPECT_EQ(host.model->CurrencyChanged.HandlerCount(), 1u) << "subscribed once";
}

TEST_F(HudCurrencyViewTest, TheBonusLabelIsWrittenOnlyWhileThereIsABonus) {
  view->object().SetActive(true);
  // The gold change triggers a refresh while the bonus is still zero, which is the case that must
  // leave the label alone.
  host.model->AddGold(1);
  EXPECT_EQ(view->goldIncreseLabel->text(), "design time") << "no bonus leaves the label";
  EarnBonus(25);
  EXPECT_EQ(host.model->SumOfMaxStagesReached(), 25);
  // No gold is added after the reset, so the label was refreshed by a change raised inside
  // EarnBonus.
  EXPECT_EQ(view->goldIncreseLabel->text(), "increase +25%");
}

TEST_F(HudCurrencyViewTest, WithoutAModelNothingIsWritten) {
  engine::World world;
  engine::World::BuildScope scope(world);
  // This world has a host but no model, unlike the fixture's own world, which the test leaves
  // unused.
  world.CreateObject("App").AddComponent<common::AppController>();
  auto& lone = world.CreateObject("Counters").AddComponent<HudCurrencyView>();
  // The other labels stay unset, so Refresh has to return before it touches them.
  lone.goldAmountValue = &AddLabel(lone.object(), "Gold", "before");
  lone.Refresh();
  EXPECT_EQ(lone.goldAmountValue->text(), "before");
}

TEST_F(HudCurrencyViewTest, TheStageNumberFollowsTheModelEveryFrame) {
  engine::Object* object;
  StageNumberView* stage;
  {
    engine::World::BuildScope scope(host.world);
    object = &host.world.CreateObject("Stage");
    stage = &object->AddComponent<StageNumberView>();
    stage->stageValue = &AddLabel(*object, "Value");
  }
  host.InitializeModel();  // a fresh model starts at stage 1
  // The number is read after a step because the view updates once a frame and not on a model
  // event.
  host.world.Step();
  EXPECT_EQ(stage->stageValue->text(), "1");
  host.model->IncreaseStageIndex();
  host.model->IncreaseStageIndex();
  host.world.Step();
  // Two increases from stage 1 give 3.
  EXPECT_EQ(stage->stageValue->text(), "3");
}

// A host whose start-up waits for one extension, and the HUD's parts.
class HudControllerTest : public ::testing::Test {
 protected:
  // The three screen buttons keep their default view names, which no popup container knows. A test
  // that wants them visible has to add a container and change the names.
  HudControllerTest() {
    engine::World::BuildScope scope(world);
    engine::Object& app = world.CreateObject("App");
    host = &app.AddComponent<common::AppController>();
    pending = &app.CreateChild("Pending").AddComponent<hud_test::PendingExtension>();
    engine::Object& strip = world.CreateObject("Hud");
    hud = &strip.AddComponent<HudController>();
    hud->loadingBar = &strip.CreateChild("LoadingBar").AddComponent<engine::ui::RectTransform>();
    hud->currencyView = &strip.CreateChild("Counters").AddComponent<HudCurrencyView>();
    hud->stageNumberView = &strip.CreateChild("Stage").AddComponent<StageNumberView>();
    hud->shopButton = &strip.CreateChild("Shop").AddComponent<engine::ui::Button>();
    hud->resetButton = &strip.CreateChild("Reset").AddComponent<engine::ui::Button>();
    hud->heroesButton = &strip.CreateChild("Heroes").AddComponent<engine::ui::Button>();
    hud->battleControls = {&strip.CreateChild("Speed")};
  }

  void StartUp() {
    // The limit of ten frames turns a start-up that never finishes into a failed assertion instead
    // of an endless loop. Complete comes after the step because the extension has nothing to
    // complete until the host has initialized it.
    for (int frame = 0; frame < 10 && !host->IsInitialized(); ++frame) {
      world.Step();
      pending->Complete();
    }
    ASSERT_TRUE(host->IsInitialized());
    // One more frame lets the HUD notice that start-up is over and switch its controls.
    world.Step();
  }

  // A popup container that knows the stand-in screen.
  void AddScreenPopup() {
    engine::World::BuildScope scope(world);
    auto& container = world.CreateObject("Popups").AddComponent<common::PopupParentBehaviour>();
    engine::Object& screen = container.object().CreateChild("Screen");
    screen.SetActive(false);  // hidden until opened
    screen.AddComponent<hud_test::ScreenPopup>();
  }

  // Reads the object's own flag, not that of its parents, so it tells what the HUD set on this
  // very object.
  static bool Shown(const engine::Component* component) { return component->object().activeSelf(); }

  engine::World world;
  common::AppController* host = nullptr;
  hud_test::PendingExtension* pending = nullptr;
  HudController* hud = nullptr;
};

TEST_F(HudControllerTest, OnlyTheLoadingBarShowsUntilStartUpCompletes) {
  // Complete is never called here, so the pending extension holds start-up open through all five
  // frames.
  for (int frame = 0; frame < 5; ++frame) world.Step();
  ASSERT_FALSE(host->IsInitialized());
  EXPECT_TRUE(Shown(hud->loadingBar.get()));
  EXPECT_FALSE(Shown(hud->currencyView.get()));
  EXPECT_FALSE(Shown(hud->stageNumberView.get()));
  EXPECT_FALSE(hud->battleControls[0]->activeSelf());
  EXPECT_FALSE(Shown(hud->shopButton.get()));
  EXPECT_FALSE(Shown(hud->resetButton.get()));
  EXPECT_FALSE(Shown(hud->heroesButton.get()));
}

TEST_F(HudControllerTest, AfterStartUpTheControlsShowAndTheLoadingBarGoes) {
  StartUp();
  EXPECT_FALSE(Shown(hud->loadingBar.get()));
  EXPECT_TRUE(Shown(hud->currencyView.get()));
  EXPECT_TRUE(Shown(hud->stageNumberView.get()));
  EXPECT_TRUE(hud->battleControls[0]->activeSelf());
}

TEST_F(HudControllerTest, ButtonsOfScreensMissingFromTheBuildStayHidden) {
  StartUp();
  // Start-up has completed, so these buttons are hidden for lack of their screens and no longer
  // because of loading.
  EXPECT_FALSE(Shown(hud->shopButton.get()));
  EXPECT_FALSE(Shown(hud->resetButton.get()));
  EXPECT_FALSE(Shown(hud->heroesButton.get()));
  hud->OnshopButtonClick();  // a click that reaches it anyway only warns
  hud->OnresetButtonClick();
  hud->OnheroesButtonClick();
}

TEST_F(HudControllerTest, EachButtonShowsAndOpensItsScreenOnceTheScreenExists) {
  AddScreenPopup();
  struct Case {
    const char* name;
    // Pointers to members let one loop body run over three different buttons and the name fields
    // that belong to them.
    engine::Ref<engine::ui::Button> HudController::*button;
    std::string HudController::*screen;
  };
  for (const Case& c : std::vector<Case>{
           {"shop", &HudController::shopButton, &HudController::shopViewName},
           {"reset", &HudController::resetButton, &HudController::resetConfirmViewName},
           {"heroes", &HudController::heroesButton, &HudController::heroItemsViewName}}) {
    SCOPED_TRACE(c.name);
    // Set before StartUp so that the HUD's next frame sees a screen it can open. From the second
    // case on the host is already initialized, so StartUp runs a single frame, and that has to be
    // enough for the button to appear.
    hud->*c.screen = hud_test::kScreenPopupName;
    StartUp();
    ASSERT_TRUE(Shown((hud->*c.button).get()));
    auto& popup = common::PopupManagerProvider::ActiveManager(world)->Get<hud_test::ScreenPopup>();
    // Checked before the click, so that the click is what opens the popup.
    EXPECT_FALSE(popup.object().activeSelf());
    (hud->*c.button)->Click();
    EXPECT_TRUE(popup.object().activeSelf());
    // All three buttons open this same popup, so it is closed again for the next case.
    popup.object().SetActive(false);
  }
}

TEST(PopupByName, OpensOnlyPopupsTheContainerKnows) {
  engine::World world;
  EXPECT_FALSE(CanOpenPopup(world, hud_test::kScreenPopupName)) << "no container";
  {
    engine::World::BuildScope scope(world);
    auto& container = world.CreateObject("Popups").AddComponent<common::PopupParentBehaviour>();
    container.object().CreateChild("Screen").AddComponent<hud_test::ScreenPopup>();
  }
  EXPECT_TRUE(CanOpenPopup(world, hud_test::kScreenPopupName));
  EXPECT_FALSE(CanOpenPopup(world, kShopViewName));
  EXPECT_FALSE(CanOpenPopup(world, "tw::game::HudController")) << "not a popup";
  EXPECT_FALSE(CanOpenPopup(world, "")) << "no class";

  common::PopupBehaviour* opened = OpenPopupByName(world, hud_test::kScreenPopupName);
  ASSERT_NE(opened, nullptr);
  // The returned base pointer refers to the popup's real class, so a caller can cast it and call
  // that class's own methods.
  EXPECT_NE(dynamic_cast<hud_test::ScreenPopup*>(opened), nullptr) << "for its own set-up call";
  // An unknown name yields null, so callers have to check the result.
  EXPECT_EQ(OpenPopupByName(world, kShopViewName), nullptr);
}

class BattleControlsTest : public ::testing::Test {
 protected:
  // Building is a method of its own so that a test can destroy the world and build again over the
  // same data folder.
  BattleControlsTest() { Build(); }

  // The controls, reading the preferences in the test's data folder.
  void Build() {
    world = std::make_unique<engine::World>();
    // Set before the controls are created, because they read their saved choices from this folder.
    engine::Application::SetPersistentDataPath(dataDir.path());
    // This reference hides the member of the same name, so the lines below use the world directly
    // and not through the pointer.
    engine::World& world = *this->world;
    engine::World::BuildScope scope(world);
    engine::Object& app = world.CreateObject("App");
    app.AddComponent<common::AppController>();
    battle = &app.CreateChild("Battle").AddComponent<Game>();
    sounds = &app.CreateChild("Sounds").AddComponent<common::SoundsManager>();
    // Two sounds, so that muting only the first one would be noticed.
    for (const char* name : {"coin", "laser"}) {
      auto& source = sounds->object().CreateChild(name).AddComponent<engine::AudioSource>();
      sounds->_audioSources.Set(name, engine::Ref<engine::AudioSource>(&source));
    }
    engine::Object& speedObject = world.CreateObject("Speed");
    speed = &speedObject.AddComponent<PlaySpeedButton>();
    speed->speedButton = &speedObject.AddComponent<engine::ui::Button>();
    speed->speedLabel = &AddLabel(speedObject, "Label");
    engine::Object& soundObject = world.CreateObject("Sound");
    sound = &soundObject.AddComponent<SoundToggleButton>();
    sound->soundButton = &soundObject.AddComponent<engine::ui::Button>();
    sound->icon = &soundObject.AddComponent<engine::ui::Image>();
    sound->soundOnArt = "on.svg";
    sound->soundOffArt = "off.svg";
  }

  // AllMuted(false) means that every source is audible; it is not the opposite of AllMuted(true).
  // With one source muted and one not, both return false.
  bool AllMuted(bool muted) const {
    for (const auto& [name, source] : sounds->_audioSources)
      if (source->mute() != muted) return false;
    return true;
  }

  // Declared before the world, so it outlives it; the files in it also survive a world.reset()
  // within a test.
  platform::testing::ScratchDir dataDir;
  std::unique_ptr<engine::World> world;
  Game* battle = nullptr;
  common::SoundsManager* sounds = nullptr;
  PlaySpeedButton* speed = nullptr;
  SoundToggleButton* sound = nullptr;
};

TEST_F(BattleControlsTest, TheSpeedButtonCyclesOneTwoThreeAndShowsTheSpeed) {
  battle->Pause(true);  // the battle has no board; only its speed matters here
  std::vector<std::string> shown;
  for (int click = 0; click < 4; ++click) {
    // The label is brought up to date by a frame, so each click shows only after the next step.
    world->Step();
    shown.push_back(speed->speedLabel->text());
    speed->speedButton->Click();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1\u00d7", "2\u00d7", "3\u00d7", "1\u00d7"}));
  // Each text is read before its click, so the fourth click has already taken the speed from 1 to
  // 2 without another frame.
  EXPECT_FLOAT_EQ(battle->playSpeed, 2);
}

TEST(PlaySpeedCycle, ASpeedOutsideTheCycleStartsItAgain) {
  struct Case {
    float current, next;
  };
  // A speed between two steps goes on to the next higher one, 1.5 to 2. Those below the first step
  // or above the last, 0.5 and 10, go to 1.
  for (Case c : {Case{1, 2}, Case{2, 3}, Case{3, 1}, Case{1.5f, 2}, Case{10, 1}, Case{0.5f, 1}})
    EXPECT_FLOAT_EQ(PlaySpeedButton::NextSpeed(c.current), c.next) << c.current;
}

TEST_F(BattleControlsTest, TheSoundButtonMutesAndUnmutesEverySound) {
  // No frame has run yet, so the icon is already set when Build returns.
  EXPECT_EQ(sound->icon->sprite(), "on.svg");
  sound->soundButton->Click();
  EXPECT_TRUE(sound->muted());
  EXPECT_TRUE(AllMuted(true));
  EXPECT_EQ(sound->icon->sprite(), "off.svg");
  sound->soundButton->Click();
  EXPECT_TRUE(AllMuted(false));
  EXPECT_EQ(sound->icon->sprite(), "on.svg");
}

// Each choice is written at once, and controls built afterwards (the next launch) start from it.
TEST_F(BattleControlsTest, TheSoundAndSpeedChoicesAreKeptForTheNextLaunch) {
  battle->Pause(true);
  // Before the first choice there is no stored speed at all, rather than a stored 1.
  EXPECT_FALSE(common::PlayerPreferences::Of(*world).playSpeed().has_value());
  sound->soundButton->Click();
  speed->speedButton->Click();
  // The second click takes the speed from 2 to 3, the value expected after the rebuild.
  speed->speedButton->Click();
  // Checked while the first world still exists, so the file was not left to be written at
  // shutdown.
  EXPECT_TRUE(std::filesystem::exists(common::PlayerPreferences::FilePath()));

  // Build creates its new world before it lets go of the old one, so without this reset the two
  // would overlap. With the old world gone, the choices can only come from the data folder.
  world.reset();
  Build();
  world->Step();
  EXPECT_TRUE(sound->muted());
  EXPECT_TRUE(AllMuted(true)) << "the sounds start muted";
  EXPECT_EQ(sound->icon->sprite(), "off.svg");
  EXPECT_EQ(common::PlayerPreferences::Of(*world).playSpeed(), 3.0f);
}

}  // namespace
}  // namespace tw::game
