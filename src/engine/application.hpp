// Application information and services: version, identifiers, the persistent data folder,
// screen sleep, pause and quit notifications, opening an address, quitting. The state belongs to
// the current world (World::Current()); using it with no world is a programming error.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/event.hpp"

namespace tw::engine {

class Application {
 public:
  static const std::string& version();
  static void SetVersion(std::string version);
  static const std::string& identifier();  // package identifier
  static void SetIdentifier(std::string identifier);
  // The names the platform's user folder is made from; the program gives its own.
  static void SetDataFolderNames(std::string organization, std::string application);

  // Where the game keeps its files; created on first use. `--data-dir` overrides the default.
  static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  // A stable identifier of this device: made once and kept in the persistent data folder.
  static std::string DeviceIdentifier();

  static bool headless();
  static void SetHeadless(bool headless);

  // Screen sleep: the game keeps the screen awake during play.
  static bool screenNeverSleeps();
  static void SetScreenNeverSleeps(bool never);

  // Raised with true when the application goes to the background, false when it returns.
  static Event<bool>& OnPause();
  // Raised once when the application is about to quit.
  static Event<>& OnQuitting();

  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuitRequest();

  // Opens an address with the operating system; headless runs only log it.
  static void OpenURL(const std::string& url);
  // Tests replace the opener to see what would be opened.
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
};

}  // namespace tw::engine
