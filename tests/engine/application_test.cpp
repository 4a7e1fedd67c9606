// Application services: the data folder, the device identifier kept there, URL opening, and the
// state each world keeps for itself.
#include "engine/application.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/world.hpp"
#include "support/scratch_dir.hpp"

namespace tw::engine {
namespace {

TEST(Application, DeviceIdentifierIsMadeOnceAndKept) {
  World world;
  platform::testing::ScratchDir scratch;
  auto dir = scratch.path() / "data";
  Application::SetPersistentDataPath(dir);
  std::string id = Application::DeviceIdentifier();
  EXPECT_EQ(id.size(), 32u);
  Application::SetPersistentDataPath(dir);  // forgets the cached value
  EXPECT_EQ(Application::DeviceIdentifier(), id);
  std::ifstream stored(dir / "device-id");
  std::string line;
  std::getline(stored, line);
  EXPECT_EQ(line, id);
}

TEST(Application, OpenUrlGoesThroughTheOpener) {
  World world;
  std::string opened;
  Application::SetUrlOpener([&](const std::string& url) { opened = url; });
  Application::OpenURL("https://example.invalid/store");
  EXPECT_EQ(opened, "https://example.invalid/store");
}

// What one world sets (a test's data folder, a quit request) is gone with it, and never seen by
// the world it was made in.
TEST(Application, EachWorldKeepsItsOwnState) {
  platform::testing::ScratchDir scratch;
  World outer;
  Application::SetVersion("1.2.3");
  Application::SetIdentifier("org.example.outer");
  Application::SetPersistentDataPath(scratch.path() / "outer");
  int outerPauses = 0;
  Application::OnPause().Add([&](bool) { ++outerPauses; });
  {
    World inner;
    EXPECT_EQ(Application::version(), "0.0.0");
    EXPECT_EQ(Application::identifier(), "");
    Application::SetVersion("9.9.9");
    Application::SetPersistentDataPath(scratch.path() / "inner");
    Application::SetHeadless(true);
    Application::Quit();
    Application::OnPause().Invoke(true);
    EXPECT_EQ(Application::PersistentDataPath(), scratch.path() / "inner");
  }
  EXPECT_EQ(Application::version(), "1.2.3");
  EXPECT_EQ(Application::identifier(), "org.example.outer");
  EXPECT_EQ(Application::PersistentDataPath(), scratch.path() / "outer");
  EXPECT_FALSE(Application::headless());
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(outerPauses, 0);
}

}  // namespace
}  // namespace tw::engine
