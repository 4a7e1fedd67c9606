// The program's frame loop around the engine world, in a window or headless.
#include "app/program.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/content_assembly.hpp"
#include "app/exit_moment.hpp"
#include "app/resource_report.hpp"
#include "app/script_player.hpp"
#include "app/service_setup.hpp"
#include "app/session_recorder.hpp"
#include "app/stage_start.hpp"
#include "app/ui_content.hpp"
#include "common/app/app_controller.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/ui/abstract_loading_screen.hpp"
#include "common/ui/ui_manager.hpp"
#include "engine/application.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/log.hpp"
#include "engine/render/debug_gui.hpp"
#include "engine/render/draw_backend.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/image_library.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/rgba_image.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/button_finder.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/battle/replay/battle_state_hash.hpp"
#include "game/model/game_model.hpp"
#include "platform/dispatch/service_pump.hpp"

namespace tw::app {
namespace {

// --report-resources: a line every ten seconds at 60 frames a second.
constexpr int64_t kResourceReportFrames = 600;

// Set to something: an empty value counts as unset, as SDL reads it.
bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool DisplayAvailable() {
  return EnvironmentSet("SDL_VIDEODRIVER") || EnvironmentSet("DISPLAY") ||
         EnvironmentSet("WAYLAND_DISPLAY");
}

// SDL's events for the life of the run; the image and font libraries are opened with the first
// image and font, the window starts what else it needs.
class SdlSession {
 public:
  bool Start(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = SDL_GetError();
      return false;
    }
    started_ = true;
    return true;
  }
  ~SdlSession() {
    if (!started_) return;
    engine::QuitImagesIfOpened();
    SDL_Quit();
  }

 private:
  bool started_ = false;
};

struct StartUpState {
  bool finished = false;
  bool failed = false;
};

// The start-up screen follows the host: progress, then "Ready" or the failure.
void WatchStartUp(common::AppController& host, StartUpState& state, bool headless) {
  auto screen = [&host]() -> common::AbstractLoadingScreen* {
    auto* ui = host.GetExtension<common::UIManager>();
    return ui ? ui->loading() : nullptr;
  };
  host.OnProgress.Add([screen, headless](float value) {
    if (auto* loading = screen()) loading->UpdateLoading(value);
    if (headless)
      engine::log::Info("Start-up progress: {}%", static_cast<int>(std::round(value * 100)));
  });
  host.OnInitialized.Add([screen, &state] {
    state.finished = true;
    // The battle is ready under it: the loading screen steps aside.
    if (auto* loading = screen()) {
      loading->SetLoadingLabel("Ready");
      loading->object().SetActive(false);
    }
    engine::log::Info("Start-up complete.");
  });
  // The start failure popup tells the player why; the log has it for a headless run.
  host.OnFailed.Add([screen, &state](const std::string&) {
    state.finished = state.failed = true;
    if (auto* loading = screen()) loading->SetLoadingLabel("Start-up failed");
  });
}

// Where a script's button event presses: the centre of the button with that caption, in the
// window's units.
ScriptPlayer::ButtonLocator LocateButtonsIn(engine::World& world, uint32_t windowId) {
  return [&world, windowId](const std::string& caption) -> std::optional<ScriptPoint> {
    engine::DrawBackend* backend = engine::RenderContext::Of(world).backend();
    auto found = engine::ui::FindButtonByCaption(engine::ui::UiSystem::Of(world), caption);
    if (!backend || !found) return std::nullopt;
    engine::PixelSize output = backend->outputSize();
    engine::PixelSize windowSize = output;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
      SDL_GetWindowSize(window, &windowSize.width, &windowSize.height);
    engine::Vec2 at = engine::WindowPointFromOutput(found->screenPoint, windowSize, output);
    return ScriptPoint{at.x, at.y};
  };
}

// Escape, and a phone's back key, close the popup on top, unless it is one the player cannot
// go on without (the popup says so itself).
void HandleKey(SDL_Keycode key, engine::World& world) {
  if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) return;
  if (common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(world))
    popups->CloseActualByBackKey();
}

// Quit, going to the background and back (a minimised window on the desktop), and the pointer;
// the Input phase of every frame. The debug GUI, when there is one, sees every event too and
// keeps the pointer while it is over a debug window.
void PollWindowEvents(engine::World& world, engine::DebugGui* debugGui, SessionRecorder* recorder) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (recorder) recorder->Observe(event);
    if (debugGui) debugGui->ProcessEvent(&event);
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        // Fingers and the left mouse button alike; SDL's mouse copies of a finger are left to
        // the debug GUI, so that one tap is handled once.
        if (!debugGui || !debugGui->wantsPointer()) engine::RouteSdlPointerEvent(&event, world);
        break;
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        engine::Application::Quit();
        break;
      case SDL_KEYDOWN:
        HandleKey(event.key.keysym.sym, world);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        engine::Application::OnPause().Invoke(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        engine::Application::OnPause().Invoke(false);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
          engine::Application::OnPause().Invoke(true);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED)
          engine::Application::OnPause().Invoke(false);
        break;
      default:
        break;
    }
  }
}

// Null, with the reason logged, when the window cannot carry the GUI; the game runs without it.
engine::DebugGui* EnableDebugGui(engine::World& world, engine::DrawBackend& backend) {
  std::string error;
  engine::DebugGui& gui = engine::DebugGui::Of(world);
  if (gui.Enable(backend, error)) return &gui;
  engine::log::Error("The debug window cannot be shown: {}", error);
  return nullptr;
}

// A PNG of the frame drawn last; false, logged, when there is none or it cannot be written.
bool WriteScreenshot(const engine::FramePresenter& presenter, const std::string& path) {
  if (presenter.lastFrame().empty()) {
    engine::log::Error(
        "No frame to write to {}: {}", path,
        presenter.lastFrameError().empty() ? "no frame was drawn" : presenter.lastFrameError());
    return false;
  }
  std::string error;
  if (!engine::SavePng(presenter.lastFrame(), path, error)) {
    engine::log::Error("Could not write the screenshot {}: {}", path, error);
    return false;
  }
  engine::log::Info("Screenshot written to {}", path);
  return true;
}

// One frame of the background colour alone.
void PresentLaunchFrame(engine::DrawBackend& backend) {
  engine::DrawList list;
  list.Clear(UiColors::kBackground);
  backend.Execute(list);
  backend.Present();
}

}  // namespace

void ApplyRunOptions(const Options& options, bool headless, engine::World& world) {
  ApplyProductSettings();
  engine::Application::SetHeadless(headless);
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  if (headless || options.fixedDtGiven)
    world.time().SetFixedFrameTime(options.fixedDt);
  else
    world.time().SetFixedFrameTime(0);
  world.random().InitState(options.seed);
}

int RunGame(const Options& options) {
  engine::log::SetThreshold(options.logLevel);
  std::optional<Script> script;
  if (!options.script.empty()) {
    std::string scriptError;
    script = ReadScript(options.script, scriptError);
    if (!script) {
      engine::log::Error("{}", scriptError);
      return 2;
    }
  }
  bool headless = options.headless;
  if (!headless && !DisplayAvailable()) {
    engine::log::Info("No display available; running headless.");
    headless = true;
  }
  // A headless run keeps the drivers it is given (SDL's disk audio driver records the mix), and
  // otherwise draws offscreen and plays to no device.
  if (headless) {
    if (!EnvironmentSet("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!EnvironmentSet("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  SdlSession sdl;
  std::string error;
  if (!sdl.Start(error)) {
    engine::log::Error("Could not start SDL: {}", error);
    return 1;
  }
  auto window = engine::Window::Open({.title = kProductName,
                                      .width = options.windowSize.width,
                                      .height = options.windowSize.height,
                                      .hidden = headless},
                                     error);
  if (!window) {
    engine::log::Error("Could not open the window: {}", error);
    return 1;
  }
  // The player sees the window at once, in the loading screen's colour, as a phone shows its
  // launch screen; definitions, fonts and art load after it.
  PresentLaunchFrame(window->backend());

  engine::World world;
  ApplyRunOptions(options, headless, world);
  engine::log::Info("Progress is saved in {}", engine::Application::PersistentDataPath().string());
  auto services = ResolveServiceSettings(options, error);
  if (!services) {
    engine::log::Error("{}", error);
    return 2;
  }
  auto sandbox = ResolveSandboxSettings(options, error);
  if (!sandbox) {
    engine::log::Error("{}", error);
    return 2;
  }
  // The launch frame was the first; the settings are checked before the run ends there.
  if (options.exitAt == ExitMoment::FirstFrame) ExitAtOnce();
  engine::DebugGui* debugGui = options.debug ? EnableDebugGui(world, window->backend()) : nullptr;
  // The state a replay must reproduce, once the application has been assembled.
  common::AppController* hashedHost = nullptr;
  auto stateHash = [&world, &hashedHost] {
    return game::BattleStateHash(game::Game::Of(world),
                                 common::ExtensionOf<game::GameModel>(hashedHost), world.random());
  };
  std::optional<SessionRecorder> recorder;
  if (!options.record.empty()) recorder.emplace(options.record, stateHash);
  SessionRecorder* recording = recorder ? &*recorder : nullptr;
  world.AddPhaseHook(engine::FramePhase::Input, [&world, debugGui, recording] {
    PollWindowEvents(world, debugGui, recording);
  });
  // Network and database completions run on the main thread, at the start of each frame.
  world.AddPhaseHook(engine::FramePhase::Input,
                     [&pump = platform::ServicePump::Of(world)] { pump.Poll(); });
  engine::FramePresenter presenter(world, window->backend());
  std::optional<ScriptPlayer> player;
  if (script)
    player.emplace(std::move(*script), window->id(), LocateButtonsIn(world, window->id()),
                   stateHash);
  presenter.SetKeepLastFrame(!options.screenshot.empty() || player);
  // Every frame starts from the background colour, under whatever the screens draw.
  world.AddPhaseHook(engine::FramePhase::Render,
                     [&presenter] { presenter.list().Clear(UiColors::kBackground); });
  common::AppController& host = AssembleApplication(world, *services, options.battle, *sandbox);
  hashedHost = &host;
  StartUpState startUp;
  WatchStartUp(host, startUp, headless);
  if (options.demoPopup) OpenDemoPopup(world);
  if (headless && !options.frames && !player)
    engine::log::Info("Headless run without --frames: stopping once start-up has finished.");

  bool autostartPending = options.autostart;
  bool shotsFailed = false;
  bool scriptFailed = false;
  bool exitMomentMissed = false;
  uint64_t last = SDL_GetPerformanceCounter();
  for (int64_t frame = 0; !engine::Application::quitRequested(); ++frame) {
    if (autostartPending && startUp.finished) {
      autostartPending = false;
      if (!startUp.failed && !PressStartButton(host))
        engine::log::Error("--autostart: there is no start popup to begin the stage with.");
    }
    if (options.frames && frame >= *options.frames) break;
    if (!options.frames && player && player->finished()) break;
    if (headless && !options.frames && !player && startUp.finished) break;
    std::vector<std::string> shots;
    if (recorder) recorder->BeginFrame(world.time().unscaledTime());
    if (player) shots = player->Advance(world.time().unscaledTime());
    if (player && !player->failure().empty()) {
      engine::log::Error("{}", player->failure());
      scriptFailed = true;
      break;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    float measured =
        static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
    last = now;
    world.Step(measured);
    if (options.exitAt) {
      ExitCheck check = CheckExitMoment(*options.exitAt, startUp.finished, startUp.failed, host);
      if (check == ExitCheck::Reached) ExitAtOnce();
      if (check == ExitCheck::Missed) {
        // A failed start-up has said why already.
        if (!startUp.failed)
          engine::log::Error("--exit-at: start-up ended without showing the start popup.");
        exitMomentMissed = true;
        break;
      }
    }
    if (options.reportResources && frame % kResourceReportFrames == 0)
      engine::log::Info("{}", DescribeResources(frame, MeasureResources()));
    for (const std::string& shot : shots)
      if (!WriteScreenshot(presenter, shot)) shotsFailed = true;
  }
  engine::Application::OnQuitting().Invoke();

  bool recordFailed = false;
  if (recorder) {
    std::string recordError;
    recordFailed = !recorder->Write(recordError);
    if (recordFailed)
      engine::log::Error("{}", recordError);
    else
      engine::log::Info("Session recorded to {}", options.record);
  }
  if (!options.screenshot.empty() && !WriteScreenshot(presenter, options.screenshot)) return 1;
  return startUp.failed || shotsFailed || scriptFailed || recordFailed || exitMomentMissed ? 1 : 0;
}

}  // namespace tw::app
