// Fuzz target for `--script` files: any bytes give the script's events, in time order with
// finite times, or an error that names the file.
#include <cmath>

#include "app/script_file.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  std::string error;
  auto script = tw::app::ParseScript(tw::fuzz::Text(data, size), "run.script", error);
  if (!script) {
    tw::fuzz::Check(error.find("run.script") != std::string::npos);
    return 0;
  }
  double previous = 0;
  for (const auto& event : script->events) {
    tw::fuzz::Check(std::isfinite(event.t) && event.t >= previous);
    previous = event.t;
  }
  return 0;
}
