// Application services: the data folder, the device identifier kept there, URL opening.
#include "engine/application.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tw::engine {

TEST(Application, DeviceIdentifierIsMadeOnceAndKept) {
  auto dir = std::filesystem::temp_directory_path() / "tw-app-test";
  std::filesystem::remove_all(dir);
  Application::SetPersistentDataPath(dir);
  std::string id = Application::DeviceIdentifier();
  EXPECT_EQ(id.size(), 32u);
  Application::SetPersistentDataPath(dir);  // forgets the cached value
  EXPECT_EQ(Application::DeviceIdentifier(), id);
  std::ifstream stored(dir / "device-id");
  std::string line;
  std::getline(stored, line);
  EXPECT_EQ(line, id);
  std::filesystem::remove_all(dir);
}

TEST(Application, OpenUrlGoesThroughTheOpener) {
  std::string opened;
  Application::SetUrlOpener([&](const std::string& url) { opened = url; });
  Application::OpenURL("https://example.invalid/store");
  Application::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, "https://example.invalid/store");
}

}  // namespace tw::engine
