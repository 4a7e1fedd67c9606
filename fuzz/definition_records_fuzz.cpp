// Fuzz target for binding outside JSON into records: any bytes, read as JSON, bound into every
// data class the type registry knows (each definition kind, the definitions node, the saved
// game, the configuration), must never crash, and a bound record must survive a copy through
// its snapshot and a stored round trip unchanged.
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/data/abstract_data.hpp"
#include "common/data/data_class.hpp"
#include "common/data/json_value.hpp"
#include "common/data/stored_json.hpp"
#include "engine/type_registry.hpp"
#include "fuzz_support.hpp"

namespace {

using Json = nlohmann::ordered_json;
using tw::common::DataClass;

// Every data class that can be created without arguments, in registration order.
const std::vector<const DataClass*>& RecordKinds() {
  static const std::vector<const DataClass*> kinds = [] {
    std::vector<const DataClass*> found;
    for (const auto* type : tw::engine::TypeRegistry::Instance().AllTypes()) {
      const auto* dataClass = type->Facet<DataClass>();
      if (dataClass && dataClass->Create()) found.push_back(dataClass);
    }
    return found;
  }();
  return kinds;
}

// Text read from the input need not be valid UTF-8, which JSON output refuses.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void BindAndCompare(const DataClass& kind, const tw::common::Snapshot& snapshot) {
  auto record = kind.Create();
  record->BindFromSnapshot(snapshot);
  auto copy = kind.Create();
  copy->BindFromSnapshot(record->GetSnapshot());
  const std::string original = Dump(tw::common::EncodeData(*record));
  tw::fuzz::Check(original == Dump(tw::common::EncodeData(*copy)));

  std::string error;
  auto decoded = tw::common::DecodeData(tw::common::EncodeData(*record), error);
  tw::fuzz::Check(decoded != nullptr);
  tw::fuzz::Check(original == Dump(tw::common::EncodeData(*decoded)));
  (void)tw::common::PlainJsonOf(*record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  Json json = Json::parse(tw::fuzz::Text(data, size), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return 0;
  tw::common::Snapshot snapshot;
  try {
    snapshot = tw::common::SnapshotFromJson(json);
  } catch (const tw::common::JsonValueError&) {
    return 0;
  }
  for (const DataClass* kind : RecordKinds()) BindAndCompare(*kind, snapshot);
  return 0;
}
