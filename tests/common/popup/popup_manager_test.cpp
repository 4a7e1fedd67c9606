// The popup stack: opening on top, reopening, closing with animations, the actual popup,
// closing down to a type, templates, exact-type lookup, containers and the hard failures.
#include "common/popup/popup_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/popup/popup_errors.hpp"
#include "common/popup/popup_fixture.hpp"
#include "engine/animation/animator.hpp"
#include "engine/log.hpp"
#include "engine/ui/button.hpp"

namespace tw::common::popup_test {
namespace {

using engine::Object;

// Drives a PopupManager through a small world in which one container holds the popups A, B and C,
// and checks the stack by visibility, sibling order, animator state and a shared journal. Opening
// and closing take effect at once on a popup's flags, while hiding waits for its animator, so the
// tests step frames between a close and the checks on what is gone. A frame is 0.125 s and an
// animation 0.25 s, so one frame is half an animation. Later tests build popups from templates, or
// use bare worlds where the container is empty or absent.
class PopupManagerTest : public ::testing::Test, public PopupFixture {
 protected:
  void SetUp() override { MakeContainerWithThreePopups(); }
};

// Nothing calls for a manager here: setting up the container is what makes one. The list order
// checked here matters beyond lookup, since it also sets the order of CloseAll and breaks ties for
// the topmost popup.
TEST_F(PopupManagerTest, AContainerMakesTheActiveManagerAndKnowsItsPopupsInHierarchyOrder) {
  ASSERT_NE(PopupManagerProvider::ActiveManager(world), nullptr);
  EXPECT_EQ(manager().container(), container);
  ASSERT_EQ(container->PopupControllers.size(), 3u);
  EXPECT_EQ(container->PopupControllers[0].get(), a);
  EXPECT_EQ(container->PopupControllers[2].get(), c);
  EXPECT_FALSE(manager().IsAnyVisibleInstance());
}

// A is opened first so that B has something to rise above. B starts at sibling index 1 and must
// end at 2, the last of three children.
TEST_F(PopupManagerTest, OpeningShowsThePopupOnTopInteractableAndPlaysItsOpening) {
  manager().Open<PopupA>();
  PopupB& opened = manager().Open<PopupB>();
  EXPECT_EQ(&opened, b);
  EXPECT_TRUE(b->IsVisible());
  EXPECT_TRUE(b->interactable());
  EXPECT_TRUE(b->IsPlayingOpen());
  EXPECT_EQ(b->object().GetSiblingIndex(), 2);
  EXPECT_EQ(manager().GetActualInstance(), b);
}

TEST_F(PopupManagerTest, ReopeningAnOpenPopupNeitherReordersNorReplays) {
  PopupA& first = manager().Open<PopupA>();
  manager().Open<PopupB>();
  Frames(1);
  PopupA& second = manager().Open<PopupA>();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(manager().GetActualInstance(), b);
  // One 0.125 s frame of a 0.25 s animation is 0.5. Had the second Open replayed the animation,
  // the time would be back at 0.
  EXPECT_FLOAT_EQ(a->MainAnimator->CurrentStateInfo().normalizedTime, 0.5f);
}

// A popup that is still closing counts as closed for Open: it moves back to the top and plays
// again, whereas one that is simply open is left where it is.
TEST_F(PopupManagerTest, ReopeningAClosingPopupMakesItOpenAgainOnTop) {
  manager().Open<PopupA>();
  manager().Open<PopupB>();
  manager().Close<PopupA>();
  Frames(1);
  EXPECT_TRUE(a->IsClosing());
  EXPECT_FALSE(a->interactable());
  EXPECT_TRUE(a->IsPlayingClose());
  manager().Open<PopupA>();
  EXPECT_FALSE(a->IsClosing());
  EXPECT_TRUE(a->interactable());
  EXPECT_TRUE(a->IsPlayingOpen());
  EXPECT_EQ(manager().GetActualInstance(), a);
  // Eight frames make 1 s, four times the length of the closing animation, so a hide still pending
  // from the first close would have struck by now.
  Frames(8);
  EXPECT_TRUE(a->IsVisible()) << "the old close must not hide the reopened popup";
}

// Until it is hidden, a closing popup still counts as visible and as the actual instance. Callers
// that need to know whether it is on its way out must ask IsClosing.
TEST_F(PopupManagerTest, AClosingPopupStaysVisibleUntilItsAnimatorReachesClose) {
  manager().Open<PopupA>();
  manager().Close<PopupA>();
  Frames(1);
  EXPECT_TRUE(manager().IsVisible<PopupA>());
  EXPECT_TRUE(manager().IsAnyVisibleInstance());
  EXPECT_EQ(manager().GetVisibleInstances(), std::vector<PopupBehaviour*>{a});
  EXPECT_EQ(manager().GetActualInstance(), a);
  int frames = FramesUntilHidden(*a);
  // One frame of the close has been played, so a second one completes the 0.25 s. The upper bound
  // of 2 allows the hide to follow one frame after the animator arrives.
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 2);
  EXPECT_TRUE(a->MainAnimator->IsInState("Close"));
  EXPECT_TRUE(a->IsClosing()) << "stays set while hidden";
  EXPECT_FALSE(manager().IsAnyVisibleInstance());
  EXPECT_EQ(manager().GetActualInstance(), nullptr);
}

TEST_F(PopupManagerTest, PopupsAnimateOnUnscaledTime) {
  // With a scale of 0, scaled time stands still, so an animator running on it would leave the
  // popup visible. The limit of 4 frames is 0.5 s of unscaled time, twice what the close needs.
  world.time().SetTimeScale(0);
  manager().Open<PopupA>();
  manager().Close<PopupA>();
  EXPECT_NE(FramesUntilHidden(*a, 4), -1) << "a paused battle must not freeze popups";
}

TEST_F(PopupManagerTest, ClosingTwiceOrClosingAHiddenPopupDoesNothing) {
  // A has not been opened yet, so this call must leave the closing flag unset.
  manager().Close<PopupA>();
  EXPECT_FALSE(a->IsClosing());
  manager().Open<PopupA>();
  manager().Close<PopupA>();
  Frames(1);
  // The second close comes halfway through the first one's animation; restarting it would put the
  // time back to 0 and delay the hide.
  manager().Close<PopupA>();
  EXPECT_FLOAT_EQ(a->MainAnimator->CurrentStateInfo().normalizedTime, 0.5f) << "not restarted";
}

// Having nothing to close is an ordinary answer, false, as long as there is a container; without
// one the same call throws. Only the top popup is closed, and A below it is left alone.
TEST_F(PopupManagerTest, CloseActualClosesTheTopmostAndSaysWhetherThereWasOne) {
  EXPECT_FALSE(manager().CloseActual());
  manager().Open<PopupA>();
  manager().Open<PopupB>();
  EXPECT_EQ(manager().GetActualInstance(), b);
  EXPECT_TRUE(manager().CloseActual());
  EXPECT_TRUE(b->IsClosing());
  EXPECT_FALSE(a->IsClosing());
}

// The back key closes what is on top, but a popup that keeps itself open against it stays, and
// so does everything under it.
TEST_F(PopupManagerTest, TheBackKeyClosesTheTopmostUnlessItKeepsItselfOpen) {
  EXPECT_FALSE(manager().CloseActualByBackKey());
  a->closedByBackKey = false;
  // The order of opening gives the stack B, A, C from bottom to top, which puts the popup that
  // refuses the key in the middle.
  manager().Open<PopupB>();
  manager().Open<PopupA>();
  manager().Open<PopupC>();
  EXPECT_TRUE(manager().CloseActualByBackKey());
  EXPECT_TRUE(c->IsClosing());
  // A popup on its way out takes the key without passing it on, so a quick second press does not
  // reach A.
  EXPECT_FALSE(manager().CloseActualByBackKey()) << "C is still closing, on top";
  // The wait is needed because C remains the actual instance until it is hidden; only then does A
  // come to the top.
  FramesUntilHidden(*c);
  EXPECT_EQ(manager().GetActualInstance(), a);
  EXPECT_FALSE(manager().CloseActualByBackKey());
  EXPECT_FALSE(a->IsClosing());
  EXPECT_FALSE(b->IsClosing()) << "nothing under A closes either";
  EXPECT_TRUE(manager().CloseActual()) << "code may still close it";
  EXPECT_TRUE(a->IsClosing());
}

TEST_F(PopupManagerTest, TheActualInstanceIsTheEarlierInTheListOnEqualSiblingIndices) {
  // B and C side by side under different parents: both at sibling index 0.
  Object& other = world.CreateObject("Other");
  // Moving a popup to another parent does not take it off the container's list, so the manager
  // still finds B and C there. Each is the only child of its new parent.
  c->object().SetParent(&other);
  b->object().SetParent(&world.CreateObject("Third"));
  manager().Open<PopupC>();
  manager().Open<PopupB>();
  EXPECT_EQ(manager().GetActualInstance(), b) << "B comes before C in the container's list";
}

// The order is that of the container's list, not of the stack: C was opened first and lies below
// A, yet A closes first. B is hidden, so it gets no close call.
TEST_F(PopupManagerTest, CloseAllClosesEveryVisiblePopupInListOrder) {
  manager().Open<PopupC>();
  manager().Open<PopupA>();
  // Drops the notes of the two opens, leaving only what CloseAll causes.
  journal.clear();
  manager().CloseAll();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.close", "C.close"}));
}

// CloseUntil takes its popup as a template argument, which a table cannot hold as a value, so each
// row wraps its own call in a function.
struct CloseUntilCase {
  const char* name;
  std::function<void(PopupManager&)> closeUntil;
  std::vector<std::string> closed;
};

// Cannot build on PopupManagerTest: TestWithParam already brings in testing::Test, and a second
// copy of that base would be ambiguous. The container is therefore made in the test body.
class CloseUntilTable : public ::testing::TestWithParam<CloseUntilCase>, public PopupFixture {};

// With A, B and C opened in turn, closing runs from C downwards and stops before the named popup,
// which itself stays open. Naming B journals only C.close.
TEST_P(CloseUntilTable, ClosesThePopupsAboveTheNamedOneTopDown) {
  MakeContainerWithThreePopups();
  manager().Open<PopupA>();
  manager().Open<PopupB>();
  manager().Open<PopupC>();
  journal.clear();
  GetParam().closeUntil(manager());
  EXPECT_EQ(journal, GetParam().closed) << GetParam().name;
}

// The last row names a type the container does not hold. Unlike Get, CloseUntil does not throw for
// it: the search finds nothing to stop at, so the whole stack closes.
INSTANTIATE_TEST_SUITE_P(
    Stack, CloseUntilTable,
    ::testing::Values(
        CloseUntilCase{
            "bottom", [](PopupManager& m) { m.CloseUntil<PopupA>(); }, {"C.close", "B.close"}},
        CloseUntilCase{"middle", [](PopupManager& m) { m.CloseUntil<PopupB>(); }, {"C.close"}},
        CloseUntilCase{"top", [](PopupManager& m) { m.CloseUntil<PopupC>(); }, {}},
        CloseUntilCase{"not visible",
                       [](PopupManager& m) { m.CloseUntil<NeverAdded>(); },
                       {"C.close", "B.close", "A.close"}}));

TEST_F(PopupManagerTest, OpenPassesItsArgumentsToThePopup) {
  // The text is wrapped as a std::string because any_cast asks for the exact stored type; a bare
  // literal would be stored as a const char* and the cast below would throw.
  std::vector<std::any> args{std::string("error text"), 7};
  manager().Open<PopupA>(args);
  ASSERT_EQ(a->lastArgs.size(), 2u);
  EXPECT_EQ(std::any_cast<std::string>(a->lastArgs[0]), "error text");
}

// A, B and C all derive from both of these types, so a lookup that accepted derived classes would
// return one of them instead of throwing.
TEST_F(PopupManagerTest, LookupIsByExactTypeNotByBase) {
  EXPECT_THROW(manager().Get<RecordingPopup>(), PopupTypeNotFound);
  EXPECT_THROW(manager().Get<PopupBehaviour>(), PopupTypeNotFound);
}

// The names must be fully qualified, namespaces included. Both calls return the very popups that
// lookup by type would find.
TEST_F(PopupManagerTest, TypeNamesResolveThroughTheTypeRegistry) {
  EXPECT_EQ(&manager().Get("tw::common::popup_test::PopupB"), b);
  EXPECT_EQ(&manager().Open("tw::common::popup_test::PopupC"), c);
  EXPECT_TRUE(c->IsVisible());
}

TEST_F(PopupManagerTest, UnknownTypesFailWithTheirFullName) {
  try {
    manager().Get<NeverAdded>();
    FAIL() << "no exception";
  } catch (const PopupTypeNotFound& error) {
    EXPECT_STREQ(error.what(),
                 "No Popup class of tw::common::popup_test::NeverAdded has ever been added to "
                 "the scene or prefabs");
  }
  // A name of no popup class: the same failure with an empty name.
  for (const char* name : {"tw::common::popup_test::Nothing", "tw::common::PopupManagerProvider"}) {
    try {
      manager().Open(name);
      FAIL() << "no exception for " << name;
    } catch (const PopupTypeNotFound& error) {
      // The two spaces after "of" are where the type's name would stand; it is empty because no
      // popup type was resolved from the given text.
      EXPECT_STREQ(error.what(), "No Popup class of  has ever been added to the scene or prefabs");
    }
  }
}

// There is one manager per world here, pointing at one container at a time. The new container
// takes the place of the old one without merging, so D can be opened while A is no longer found,
// although its object still exists.
TEST_F(PopupManagerTest, ASecondContainerRedirectsTheManager) {
  PopupManager* before = &manager();
  PopupParentBehaviour* second;
  {
    // The scope holds back set-up until its closing brace, so the container already has D beneath
    // it when it looks for its popups. The checks must stay outside the block.
    engine::World::BuildScope scope(world);
    second = &world.CreateObject("MorePopups").AddComponent<PopupParentBehaviour>();
    AddPopup<NeverAdded>(second->object(), "D");
  }
  EXPECT_EQ(&manager(), before);
  EXPECT_EQ(manager().container(), second);
  EXPECT_NO_THROW(manager().Open<NeverAdded>());
  EXPECT_THROW(manager().Get<PopupA>(), PopupTypeNotFound);
}

TEST_F(PopupManagerTest, AManagerMadeLaterAdoptsTheActiveContainerAndReplacesTheActiveOne) {
  // Constructing a manager is enough to make it the active one, and it picks up the container
  // without any call to register it.
  PopupManager later(world);
  EXPECT_EQ(PopupManagerProvider::ActiveManager(world), &later);
  EXPECT_EQ(later.container(), container);
}

TEST_F(PopupManagerTest, EachWorldHasItsOwnManager) {
  engine::World other;
  EXPECT_EQ(PopupManagerProvider::ActiveManager(other), nullptr);
  EXPECT_NE(PopupManagerProvider::ActiveManager(world), nullptr);
}

// Hiding depends on the animator reaching its Close state, so a popup without one stays visible
// after a close, marked as closing and no longer interactable.
TEST_F(PopupManagerTest, APopupWithoutAnAnimatorOpensButNeverHides) {
  NeverAdded* plain;
  {
    engine::World::BuildScope scope(world);
    plain = &AddPopup<NeverAdded>(container->object(), "Plain", /*animated=*/false);
  }
  // The container gathered its popups when it was set up in SetUp, so one created later has to be
  // put on the list by hand before the manager can find it.
  container->PopupControllers.emplace_back(plain);
  manager().Open<PopupA>();
  manager().Open<NeverAdded>();
  EXPECT_TRUE(plain->IsVisible());
  EXPECT_TRUE(plain->interactable());
  EXPECT_EQ(manager().GetActualInstance(), plain);
  EXPECT_FALSE(plain->IsPlayingOpen());
  manager().Close<NeverAdded>();
  EXPECT_TRUE(plain->IsClosing());
  EXPECT_FALSE(plain->interactable());
  // Twenty frames are 2.5 s, ten times the length of the animated close.
  Frames(20);
  EXPECT_TRUE(plain->IsVisible());
}

TEST_F(PopupManagerTest, CloseButtonsReplaceTheirListenersWithTheVirtualClose) {
  Object& buttonObject = a->object().CreateChild("Close");
  auto& button = buttonObject.AddComponent<engine::ui::Button>();
  int earlierListener = 0;
  button.onClick().Add([&] { ++earlierListener; });
  // The null entry stands for an unassigned slot in the list and must be skipped when the buttons
  // are wired. The list has to be filled before the first Open, since wiring happens on first
  // activation.
  a->CloseButtons = {nullptr, &button};
  manager().Open<PopupA>();  // first activation: the close buttons are wired
  // One handler is left, the popup's own close: the listener added above was removed, not joined.
  EXPECT_EQ(button.onClick().HandlerCount(), 1u);
  journal.clear();
  button.Click();
  EXPECT_EQ(earlierListener, 0);
  EXPECT_EQ(journal, std::vector<std::string>{"A.close"}) << "the override runs";
  EXPECT_TRUE(a->IsClosing());
}

// Made by a template rather than by AddPopup, so its journal pointer stays null and its calls go
// unrecorded.
class TemplatedPopup final : public RecordingPopup {
  TW_REGISTER_CLASS(TemplatedPopup, RecordingPopup)

 protected:
  // Its own set-up moves it; the template's layout still wins.
  void Awake() override {
    RecordingPopup::Awake();
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition3D({});
  }
};

class PopupTemplatesTest : public ::testing::Test, public PopupFixture {
 protected:
  // Sets up a container that has no popups beneath it, only template names. The flag is captured
  // by value because the builder may run after this function has returned.
  void MakeTemplatedContainer(bool withRect = true) {
    world.templates().Register<TemplatedPopup>("ShopPopup", [withRect](Object& root) {
      if (withRect) {
        auto& rect = root.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchoredPosition3D({10, 20, 5});
        rect.SetSizeDelta({300, 400});
      }
      root.transform().SetLocalScale({0.5f, 0.5f, 1});
      root.AddComponent<TemplatedPopup>();
      AddPopupAnimator(root);
    });
    engine::World::BuildScope scope(world);
    container = &world.CreateObject("Popups").AddComponent<PopupParentBehaviour>();
    // Must happen inside the scope: a container set up with neither popups nor templates logs an
    // error. No template is registered as "Missing", and coming first it shows that such a name
    // does not stop the search for the next one.
    container->SetPopupTemplates({"Missing", "ShopPopup"});
  }
};

TEST_F(PopupTemplatesTest, AnInstanceIsMadeOnceHiddenNamedAndLaidOutLikeItsTemplate) {
  MakeTemplatedContainer();
  EXPECT_FALSE(manager().IsVisible<TemplatedPopup>()) << "a new instance starts hidden";
  auto& popup = manager().Get<TemplatedPopup>();
  ASSERT_EQ(container->PopupControllers.size(), 1u);
  EXPECT_EQ(container->PopupControllers[0].get(), &popup);
  Object& instance = popup.object();
  EXPECT_EQ(instance.parent(), &container->object());
  EXPECT_EQ(instance.name(), "ShopPopup");
  EXPECT_FALSE(instance.activeSelf());
  auto* rect = instance.GetComponent<engine::ui::RectTransform>();
  // Awake has set the position to zero in the meantime, so finding (10, 20, 5) proves the layout
  // is applied after the instance's own set-up.
  EXPECT_EQ(rect->anchoredPosition3D(), engine::Vec3(10, 20, 5));
  EXPECT_EQ(rect->sizeDelta(), engine::Vec2(300, 400));
  EXPECT_EQ(instance.transform().localScale(), engine::Vec3(0.5f, 0.5f, 1));
  // A second Get must return the first instance; the counts below would rise to 2 if it made
  // another.
  EXPECT_EQ(&manager().Get<TemplatedPopup>(), &popup);
  EXPECT_EQ(container->PopupControllers.size(), 1u);
  EXPECT_EQ(container->object().children().size(), 1u);
  manager().Open<TemplatedPopup>();
  EXPECT_TRUE(popup.IsVisible());
}

TEST_F(PopupTemplatesTest, ATemplateWithoutARectTransformIsStillUsedAndSaysSo) {
  // Made before the container so that it catches the error whenever the template is first used.
  engine::log::Capture capture;
  MakeTemplatedContainer(/*withRect=*/false);
  auto& popup = manager().Get<TemplatedPopup>();
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "ShopPopup has no RectTransform"), 1);
  EXPECT_FALSE(popup.IsVisible());
  EXPECT_EQ(container->PopupControllers.size(), 1u);
}

TEST(PopupContainer, WithNeitherPopupsNorTemplatesLogsTheExactError) {
  engine::World world;
  engine::log::Capture capture;
  // Without a BuildScope the component is set up as soon as it is added, so the error is already
  // captured on the next line.
  world.CreateObject("Popups").AddComponent<PopupParentBehaviour>();
  EXPECT_EQ(capture.Texts(engine::log::Level::Error),
            std::vector<std::string>{
                "The PopupParentController object does not have pupup controller childs\n"
                "                nor prefabs assigned in the inspector"});
  EXPECT_NE(PopupManagerProvider::ActiveManager(world), nullptr) << "set-up still completes";
}

// The container is checked before the type: PopupA is a registered popup class, yet both lookups
// report the absent container and not an unknown type. Even plain queries throw instead of
// answering false or null.
TEST(PopupManagerWithoutContainer, EveryOperationFailsButRegisterBehaviour) {
  engine::World world;
  PopupManager manager(world);
  std::vector<std::pair<const char*, std::function<void()>>> operations{
      {"Get", [&] { manager.Get<PopupA>(); }},
      {"Get by name", [&] { manager.Get("tw::common::popup_test::PopupA"); }},
      {"Open", [&] { manager.Open<PopupA>(); }},
      {"Open by name", [&] { manager.Open("tw::common::popup_test::PopupA"); }},
      {"Close", [&] { manager.Close<PopupA>(); }},
      {"CloseUntil", [&] { manager.CloseUntil<PopupA>(); }},
      {"CloseAll", [&] { manager.CloseAll(); }},
      {"CloseActual", [&] { manager.CloseActual(); }},
      {"GetActualInstance", [&] { manager.GetActualInstance(); }},
      {"GetVisibleInstances", [&] { manager.GetVisibleInstances(); }},
      {"IsVisible", [&] { manager.IsVisible<PopupA>(); }},
      {"IsAnyVisibleInstance", [&] { manager.IsAnyVisibleInstance(); }},
  };
  for (const auto& [name, operation] : operations) {
    try {
      operation();
      // ADD_FAILURE does not end the test, so one run reports all the operations that fail to
      // throw.
      ADD_FAILURE() << name << " did not throw";
    } catch (const NoActivePopupContainer& error) {
      EXPECT_STREQ(error.what(), "There is no active PopupParentBehaviour in the scene") << name;
    }
  }
  EXPECT_NO_THROW(manager.RegisterBehaviour(nullptr));
}

}  // namespace
}  // namespace tw::common::popup_test
