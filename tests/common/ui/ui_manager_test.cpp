// The UI extension at start-up: the loading screen is built from its template under the
// manager and started, and start-up goes on in every case.
#include "common/ui/ui_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

// Notes every call the framework makes.
class FakeLoadingScreen : public AbstractLoadingScreen {
 public:
  // Calls in the order they came, so comparing the whole list also rules out extra ones.
  std::vector<std::string> calls;
  void SetLoadingLabel(const std::string& text) override { calls.push_back("label " + text); }
  void StartLoading() override { calls.push_back("start"); }
  void UpdateLoading(float progress) override {
    calls.push_back("progress " + std::to_string(progress));
  }
};

class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.templates().Register(
        "screen on root", [](engine::Object& root) { root.AddComponent<FakeLoadingScreen>(); });
    world.templates().Register("screen below", [](engine::Object& root) {
      // The screen is two levels down, so the manager has to search the whole built tree and not
      // just its root.
      root.CreateChild("panel").CreateChild("dots").AddComponent<FakeLoadingScreen>();
    });
    world.templates().Register("no screen",
                               [](engine::Object& root) { root.CreateChild("panel"); });
    host = &world.CreateObject("ui");
    manager = &host->AddComponent<UIManager>();
  }

  // Runs Initialize and checks that it completed, exactly once and never failed.
  void Initialize() {
    int completed = 0, failed = 0;
    manager->Initialize([&] { ++completed; }, [&](const std::string&) { ++failed; });
    // The counts are read straight after the call, so completion has to be reported before
    // Initialize returns, not on a later frame.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
  }

  engine::World world;
  engine::log::Capture log;
  engine::Object* host = nullptr;
  UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, WithoutATemplateItCompletesAndShowsNothing) {
  Initialize();
  EXPECT_EQ(manager->loading(), nullptr);
  EXPECT_TRUE(host->children().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(UIManagerTest, TheLoadingScreenIsBuiltUnderTheManagerAndStarted) {
  // Both rounds use the same manager, so the second Initialize runs with the first round's screen
  // already made. That is why the newest child is the one examined.
  for (const char* name : {"screen on root", "screen below"}) {
    SCOPED_TRACE(name);
    manager->loadingScreenTemplate = name;
    Initialize();
    auto* screen = dynamic_cast<FakeLoadingScreen*>(manager->loading());
    // Asserted rather than expected, because the pointer is followed on the next line.
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"start"});
    ASSERT_FALSE(host->children().empty());
    EXPECT_EQ(host->children().back()->name(), name);
    // Searching from the built object must lead to the very screen the manager reports, whether it
    // sits on the root or below it.
    EXPECT_EQ(host->children().back()->GetComponentInChildren<FakeLoadingScreen>(), screen);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(UIManagerTest, AMissingTemplateOrOneWithoutAScreenIsLoggedAndStartUpGoesOn) {
  struct Case {
    const char* templateName;
    const char* logged;
  };
  for (Case c : {Case{"no such screen", "no loading screen template named 'no such screen'"},
                 Case{"no screen", "the template 'no screen' has no loading screen"}}) {
    SCOPED_TRACE(c.templateName);
    // Cleared for each case so that the counts below cover this Initialize alone.
    log.Clear();
    manager->loadingScreenTemplate = c.templateName;
    Initialize();
    EXPECT_EQ(manager->loading(), nullptr);
    // One error in total, together with one match for each text below, means a single line carries
    // both the "ui: " prefix and the message.
    EXPECT_EQ(log.Texts(engine::log::Level::Error).size(), 1u);
    EXPECT_EQ(log.Count(engine::log::Level::Error, c.logged), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "ui: "), 1);
  }
}

TEST_F(UIManagerTest, TheLoadingScreenReadsAsNoneOnceDestroyed) {
  manager->loadingScreenTemplate = "screen on root";
  Initialize();
  ASSERT_TRUE(manager->loading());
  // The screen sits on the template's root here, so this removes the whole built object. The
  // manager must then report null instead of a pointer to a dead component.
  world.Destroy(manager->loading()->object());
  world.Step();
  EXPECT_EQ(manager->loading(), nullptr);
}

TEST_F(UIManagerTest, ShowErrorPopupDoesNothing) {
  // Zero, positive and negative codes are all treated alike: no child object appears and nothing
  // is logged.
  for (int code : {0, 1, -1, 404}) manager->ShowErrorPopup(code);
  EXPECT_TRUE(host->children().empty());
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace tw::common
