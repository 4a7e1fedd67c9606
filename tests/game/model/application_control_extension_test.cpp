// Pause and quit handling: a pause or a resume is logged and writes nothing; a quit writes the
// save once, however often the platform says it.
#include "game/model/application_control_extension.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "model_test_support.hpp"

namespace tw::game {
namespace {

using model_test::ModelHost;
using model_test::TempDataDir;

// Raises the engine's pause and quit events by hand and checks what the extension logs and whether
// the model's save file appears. The fixture puts the extension beside the game model under the
// same parent, in a build scope of its own because the host's has closed by then. Handling begins
// with Initialize, so tests that expect a reaction call it, then initialize the model and change
// gems before raising an event.
class ApplicationControlExtensionTest : public ::testing::Test {
 protected:
  ApplicationControlExtensionTest() {
    engine::World::BuildScope scope(app.world);
    extension = &app.model->object()
                     .parent()
                     ->CreateChild("ApplicationControl")
                     .AddComponent<ApplicationControlExtension>();
  }

  void Initialize() {
    bool completed = false;
    // Completion must come before Initialize returns: the callback holds a reference to a local,
    // which is checked on the next line.
    extension->Initialize([&] { completed = true; }, [](const std::string&) { FAIL(); });
    EXPECT_TRUE(completed);
  }

  bool SaveExists() const { return std::filesystem::exists(app.model->SaveFilePath()); }

  // Declared before the host, which takes it in its constructor, and so destroyed after the host's
  // world.
  TempDataDir dataDir;
  ModelHost app{dataDir};
  ApplicationControlExtension* extension = nullptr;
  engine::log::Capture capture;
};

TEST_F(ApplicationControlExtensionTest, DependsOnTheGameModel) {
  auto dependencies = extension->Dependencies();
  ASSERT_EQ(dependencies.size(), 1u);
  EXPECT_TRUE(dependencies[0].matches(*app.model));
}

// Going to the background saves, as a phone may end the game there without a quit; coming back
// saves nothing.
TEST_F(ApplicationControlExtensionTest, PausingIsLoggedAndSavesAndResumingIsOnlyLogged) {
  Initialize();
  app.InitializeModel();
  app.model->AddGems(5);
  // False means a resume. Five gems are unsaved here, so a missing file shows that neither the
  // change nor the resume writes.
  engine::Application::OnPause().Invoke(false);
  EXPECT_FALSE(SaveExists());
  engine::Application::OnPause().Invoke(true);
  EXPECT_EQ(capture.Texts(engine::log::Level::Info),
            (std::vector<std::string>{"Application is going to pause=False",
                                      "Application is going to pause=True"}));
  ASSERT_TRUE(SaveExists());
  auto save = nlohmann::json::parse(model_test::ReadText(app.model->SaveFilePath()));
  // A missing field reads as 0 and fails the comparison instead of throwing.
  EXPECT_EQ(save.value("gem_amount", 0), 5) << save.dump();
}

TEST_F(ApplicationControlExtensionTest, QuittingSavesTheModelOnce) {
  Initialize();
  app.InitializeModel();
  app.model->AddGems(7);
  engine::Application::OnQuitting().Invoke();
  ASSERT_TRUE(SaveExists());
  auto save = nlohmann::json::parse(model_test::ReadText(app.model->SaveFilePath()));
  EXPECT_EQ(save.value("gem_amount", 0), 7) << save.dump();
  // With the file removed, a second write would show as a new file; otherwise it would leave the
  // same contents and go unnoticed.
  std::filesystem::remove(app.model->SaveFilePath());
  engine::Application::OnQuitting().Invoke();
  EXPECT_FALSE(SaveExists());
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "Application is going to quit"), 1);
}

TEST_F(ApplicationControlExtensionTest, BeforeItStartsNothingIsHandled) {
  engine::Application::OnPause().Invoke(true);
  engine::Application::OnQuitting().Invoke();
  EXPECT_FALSE(SaveExists());
  EXPECT_TRUE(capture.Texts(engine::log::Level::Info).empty());
}

}  // namespace
}  // namespace tw::game
