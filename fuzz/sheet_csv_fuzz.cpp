// Fuzz target for the sheet CSV rules: any bytes as a sheet's export give a snapshot, with lists
// forced or not, whose keys are non-empty and whose values are texts or lists of texts.
#include "common/remote_config/google_sheet_remote_config.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "fuzz_support.hpp"

namespace {

tw::common::GoogleSheetRemoteConfig& SheetConfig() {
  static tw::engine::World world;
  static auto& config =
      world.CreateObject("RemoteConfig").AddComponent<tw::common::GoogleSheetRemoteConfig>();
  return config;
}

void CheckSheetSnapshot(const tw::common::Snapshot& snapshot, bool forceLists) {
  for (const auto& [key, value] : snapshot) {
    tw::fuzz::Check(!key.empty());
    if (value.IsText()) {
      tw::fuzz::Check(!forceLists);
      continue;
    }
    tw::fuzz::Check(value.IsList() && !value.AsList().empty());
    for (const auto& item : value.AsList()) tw::fuzz::Check(item.IsText());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  const std::string text = tw::fuzz::Text(data, size);
  auto& config = SheetConfig();
  for (bool forceLists : {false, true}) {
    config.forceLists = forceLists;
    CheckSheetSnapshot(config.ParseCSV(text), forceLists);
  }
  return 0;
}
