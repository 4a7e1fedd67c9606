// Application services over SDL and the file system; the state is the current world's.
#include "engine/application.hpp"

#include <SDL.h>

#include <fstream>
#include <random>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {
// Kept with the world, so that the data folder a test sets dies with that test's world.
struct ApplicationState {
  std::string version = "0.0.0";
  std::string identifier;
  std::string organization;
  std::string applicationName;
  // Empty until it is set or first asked for; from then on it is fixed, and new folder names no
  // longer change it.
  std::filesystem::path dataPath;
  std::string deviceId;
  bool headless = false;
  bool neverSleep = false;
  bool quit = false;
  Event<bool> onPause;
  Event<> onQuitting;
  std::function<void(const std::string&)> opener;
};
ApplicationState& state() { return World::Current().services().Get<ApplicationState>(); }

// SDL makes the per-user folder itself and returns null when it cannot, which leads to the
// temporary folder as well.
std::filesystem::path DefaultDataPath(const ApplicationState& s) {
  if (!s.applicationName.empty()) {
    if (char* pref = SDL_GetPrefPath(s.organization.c_str(), s.applicationName.c_str())) {
      std::filesystem::path path(pref);
      // SDL allocated this string and the path has its own copy, so it is freed here.
      SDL_free(pref);
      return path;
    }
  }
  // No names given, or no user folder to be had: a folder of its own under the temporary one.
  std::string folder = !s.applicationName.empty() ? s.applicationName
                       : !s.identifier.empty()    ? s.identifier
                                                  : "application";
  return std::filesystem::temp_directory_path() / folder;
}

std::string NewDeviceId() {
  std::random_device device;
  std::string id;
  const char* hex = "0123456789abcdef";
  // Each digit carries 4 random bits, 128 in all; a draw of 43 gives 43 % 16 = 11, the digit 'b'.
  for (int i = 0; i < 32; ++i) id += hex[device() % 16];
  return id;
}
}  // namespace

const std::string& Application::version() { return state().version; }
void Application::SetVersion(std::string version) { state().version = std::move(version); }
const std::string& Application::identifier() { return state().identifier; }
void Application::SetIdentifier(std::string identifier) {
  state().identifier = std::move(identifier);
}

// Takes effect only before the first PersistentDataPath call, which keeps the path it works out.
void Application::SetDataFolderNames(std::string organization, std::string application) {
  auto& s = state();
  s.organization = std::move(organization);
  s.applicationName = std::move(application);
}

std::filesystem::path Application::PersistentDataPath() {
  auto& s = state();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath(s);
  // With an error code a folder that cannot be made does not throw; the path is returned
  // regardless, and opening a file in it then fails.
  std::error_code ignored;
  std::filesystem::create_directories(s.dataPath, ignored);
  return s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
  state().dataPath = std::move(path);
  // The identifier belongs to the folder, so the next request reads or makes the one in the new
  // folder.
  state().deviceId.clear();
}

// Looks in memory first, then in the file, and makes a new identifier only when both are empty.
std::string Application::DeviceIdentifier() {
  auto& s = state();
  if (!s.deviceId.empty()) return s.deviceId;
  auto file = PersistentDataPath() / "device-id";
  std::ifstream in(file);
  // A missing file leaves the string empty, just as an empty first line does, so both lead to a
  // new identifier.
  std::getline(in, s.deviceId);
  if (s.deviceId.empty()) {
    s.deviceId = NewDeviceId();
    std::ofstream out(file, std::ios::trunc);
    out << s.deviceId << '\n';
    if (!out) log::Warning("Could not store the device identifier in {}", file.string());
  }
  return s.deviceId;
}

bool Application::headless() { return state().headless; }
void Application::SetHeadless(bool headless) { state().headless = headless; }

bool Application::screenNeverSleeps() { return state().neverSleep; }
void Application::SetScreenNeverSleeps(bool never) {
  state().neverSleep = never;
  // Until SDL's video is up only the flag is recorded.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (never)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}

Event<bool>& Application::OnPause() { return state().onPause; }
Event<>& Application::OnQuitting() { return state().onQuitting; }

// Only raises a flag for quitRequested; it stays up until ResetQuitRequest.
void Application::Quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
void Application::ResetQuitRequest() { state().quit = false; }

void Application::OpenURL(const std::string& url) {
  auto& s = state();
  // Comes before the headless and store checks, so a replaced opener sees every address.
  if (s.opener) {
    s.opener(url);
    return;
  }
  if (s.headless) {
    log::Info("Would open {}", url);
    return;
  }
  // A phone store's address has no handler on a desktop; the desktop build says where it leads.
  if (url.starts_with("market:")) {
    log::Info("Store page: {}", url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) log::Warning("Could not open {}: {}", url, SDL_GetError());
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  // An empty function brings back the built-in handling.
  state().opener = std::move(opener);
}

}  // namespace tw::engine
