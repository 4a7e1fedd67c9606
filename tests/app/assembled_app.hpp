// The application as the program assembles it, in a world of its own that keeps its files in
// the test's folder: assembled, then run until start-up has ended either way.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/content_assembly.hpp"
#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/settings/sandbox_settings.hpp"
#include "platform/settings/service_settings.hpp"
#include "support/loopback_server.hpp"
#include "support/scratch_dir.hpp"

namespace tw::app::testing {

class AssembledApp : public ::testing::Test {
 protected:
  void TearDown() override { world.reset(); }

  // Assembles the application in a new world that keeps its files in the test's folder, as the
  // program does.
  // `beforeContent` sees the new world first (a window's presenter, as the program makes it).
  // `sandbox` sets how the sandbox store's purchases and the sandbox ads end.
  void Assemble(const platform::ServiceSettings& settings,
                const std::function<void(engine::World&)>& beforeContent = {},
                const platform::SandboxSettings& sandbox = {}) {
    world = std::make_unique<engine::World>();
    if (beforeContent) beforeContent(*world);
    ApplyProductSettings();
    engine::Application::SetPersistentDataPath(dataDir.path());
    host = &AssembleApplication(*world, settings, {}, sandbox);
    host->OnFailed.Add([this](const std::string& e) { failure = e; });
  }

  // Runs frames until start-up has ended either way.
  void Run() {
    ASSERT_TRUE(platform::testing::RunUntil(
        [&] {
          platform::ServicePump::Of(*world).Poll();
          world->Step();
        },
        [&] { return host->IsInitialized() || failure.has_value(); }));
  }

  void Start(const platform::ServiceSettings& settings) {
    Assemble(settings);
    Run();
  }

  platform::testing::ScratchDir dataDir;
  engine::log::Capture capture;
  std::unique_ptr<engine::World> world;
  common::AppController* host = nullptr;
  std::optional<std::string> failure;
};

}  // namespace tw::app::testing
