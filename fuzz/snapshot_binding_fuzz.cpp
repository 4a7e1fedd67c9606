// Fuzz target for snapshot binding and the local store's decoding: any bytes, read as JSON and
// bound into data objects of every field kind, or read as a store file in either form, must
// never crash, and copies and stored round trips must agree with the original.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/backend/local_store_file.hpp"
#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "common/data/json_value.hpp"
#include "common/data/stored_json.hpp"
#include "engine/log.hpp"

namespace tw::fuzz {

TW_TYPE_MODULE("tw.fuzz");

using common::AbstractData;
using common::Dictionary;
using Json = nlohmann::ordered_json;

class Leaf : public AbstractData {
 public:
  int32_t def_id = 0;
  float amount = 0;
  std::string name;
  std::vector<int32_t> ids;
  TW_DATA_FIELDS(Leaf, AbstractData, def_id, amount, name, ids)
};

TW_DATA_FIELDS_BINDING(Leaf)

class Target : public AbstractData {
 public:
  int32_t i32 = 0;
  int64_t i64 = 0;
  float f32 = 0;
  double f64 = 0;
  bool flag = false;
  std::string text;
  std::vector<int32_t> numbers;
  std::vector<std::string> texts;
  std::optional<std::vector<std::shared_ptr<Leaf>>> leaves;
  std::vector<std::shared_ptr<Leaf>> array;
  Dictionary<float> weights;
  Dictionary<std::shared_ptr<Leaf>> named;
  std::shared_ptr<Leaf> single;
  TW_DATA_FIELDS(Target, AbstractData, i32, i64, f32, f64, flag, text, numbers, texts, leaves,
                 array, weights, named, single)
};

TW_DATA_FIELDS_BINDING(Target)

// Both forms must be dumpable; text read from CBOR need not be valid UTF-8, which JSON refuses.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void BindAndCompare(const Json& json) {
  common::Snapshot snapshot;
  try {
    snapshot = json.is_object() ? common::SnapshotFromJson(json)
                                : common::Snapshot{{"numbers", common::ValueFromJson(json)}};
  } catch (const common::JsonValueError&) {
    return;
  }
  Target target;
  target.BindFromSnapshot(snapshot);
  Target copy;
  copy.BindFromSnapshot(target.GetSnapshot());
  std::string original = Dump(common::EncodeData(target));
  Check(original == Dump(common::EncodeData(copy)));

  std::string error;
  auto decoded = common::DecodeData(common::EncodeData(target), error);
  Check(decoded != nullptr);
  Check(original == Dump(common::EncodeData(*decoded)));
}

void DecodeAsStore(const std::string& bytes) {
  for (auto format : {common::DataFormat::JSON, common::DataFormat::Binary}) {
    try {
      common::LocalDatabase database = common::DecodeLocalStore(bytes, format);
      (void)common::EncodeLocalStore(database, common::DataFormat::Binary);
    } catch (const std::exception&) {
    }
  }
}

}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (tw::engine::log::SetConsoleEnabled(false), true);
  (void)quiet;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  tw::fuzz::Json json = tw::fuzz::Json::parse(bytes, nullptr, false);
  if (!json.is_discarded()) tw::fuzz::BindAndCompare(json);
  tw::fuzz::DecodeAsStore(bytes);
  return 0;
}
