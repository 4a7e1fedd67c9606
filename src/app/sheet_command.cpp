// The sheet command: settings, one fetch driven frame by frame, the snapshot as JSON.
#include "app/sheet_command.hpp"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/program.hpp"
#include "app/service_setup.hpp"
#include "common/data/json_value.hpp"
#include "common/remote_config/google_sheet_remote_config.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "platform/dispatch/service_pump.hpp"

namespace tw::app {

// Bad settings return 2 before any request is made. After that, two callbacks set the locals that
// the frame loop waits on, and a failure turns into exit code 1.
int RunSheet(const Options& options, const SheetRequest& request, std::ostream& out,
             std::ostream& err) {
  engine::log::SetThreshold(options.logLevel);
  engine::World world;
  ApplyRunOptions(options, /*headless=*/true, world);
  std::string error;
  auto services = ResolveServiceSettings(options, error);
  // Without services the sheet is empty too, so the one check below covers both, and `error` still
  // holds the first reason.
  auto sheet = services ? ResolveSheetSettings(options, request.baseUrl, error) : std::nullopt;
  if (!sheet) {
    fmt::print(err, "tilewarden sheet: {}\n", error);
    return 2;
  }

  auto& config = world.CreateObject("RemoteConfig").AddComponent<common::GoogleSheetRemoteConfig>();
  config.baseUrl = sheet->baseUrl;
  config.limits = services->limits;
  config.documentId = request.documentId;
  config.sheetId = request.sheetId;
  config.forceLists = request.forceLists;

  bool completed = false;
  std::optional<std::string> failure;
  // An answer given during this call is not lost: the loop below then never runs.
  config.Initialize([&completed] { completed = true; },
                    [&failure](const std::string& text) { failure = text; });
  platform::ServicePump& pump = platform::ServicePump::Of(world);
  // The request's own time limits end the wait; each frame polls the client once.
  while (!completed && !failure) {
    pump.Poll();
    world.Step();
    // Checked again because the poll or the step may have ended the fetch; otherwise the pause
    // keeps the loop from spinning.
    if (!completed && !failure) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (failure) {
    fmt::print(err, "{}\n", *failure);
    return 1;
  }
  // A fetch that completes without a snapshot prints {}.
  nlohmann::ordered_json json = config.snapshot() ? common::SnapshotToJson(*config.snapshot())
                                                  : nlohmann::ordered_json::object();
  // An indent of -1 keeps the JSON on one line. With the default strict handler, dump would throw
  // on bytes that are not UTF-8.
  fmt::print(out, "{}\n",
             json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  return 0;
}

}  // namespace tw::app
