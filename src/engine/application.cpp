// Application services over SDL and the file system.
#include "engine/application.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

#include "engine/log.hpp"

namespace tw::engine {
namespace {
struct State {
  std::string version = "0.0.0";
  std::string identifier;
  std::string productName = "Game";
  std::filesystem::path dataPath;
  std::string deviceId;
  bool headless = false;
  bool neverSleep = false;
  bool quit = false;
  Event<bool> onPause;
  Event<> onQuitting;
  std::function<void(const std::string&)> opener;
};
State& state() {
  static State s;
  return s;
}

std::string LowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::filesystem::path DefaultDataPath() {
  const std::string& name = state().productName;
  if (char* pref = SDL_GetPrefPath(name.c_str(), LowerCase(name).c_str())) {
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
  }
  return std::filesystem::temp_directory_path() / LowerCase(name);
}

std::string NewDeviceId() {
  std::random_device device;
  std::string id;
  const char* hex = "0123456789abcdef";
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
const std::string& Application::productName() { return state().productName; }
void Application::SetProductName(std::string name) { state().productName = std::move(name); }

std::filesystem::path Application::PersistentDataPath() {
  auto& s = state();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  std::error_code ignored;
  std::filesystem::create_directories(s.dataPath, ignored);
  return s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
  state().dataPath = std::move(path);
  state().deviceId.clear();
}

std::string Application::DeviceIdentifier() {
  auto& s = state();
  if (!s.deviceId.empty()) return s.deviceId;
  auto file = PersistentDataPath() / "device-id";
  std::ifstream in(file);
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
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (never)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}

Event<bool>& Application::OnPause() { return state().onPause; }
Event<>& Application::OnQuitting() { return state().onQuitting; }

void Application::Quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
void Application::ResetQuitRequest() { state().quit = false; }

void Application::OpenURL(const std::string& url) {
  auto& s = state();
  if (s.opener) {
    s.opener(url);
    return;
  }
  if (s.headless) {
    log::Info("Would open {}", url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) log::Warning("Could not open {}: {}", url, SDL_GetError());
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  state().opener = std::move(opener);
}

}  // namespace tw::engine
