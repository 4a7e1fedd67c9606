// Encoding and decoding of the local store file.
#include "common/backend/local_store_file.hpp"

#include <stdexcept>

#include "common/backend/abstract_remote_data.hpp"
#include "common/data/stored_json.hpp"
#include "engine/log.hpp"
#include "engine/type_name.hpp"

namespace tw::common {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kStoreVersion = 1;

StoredEntry DecodeEntry(const std::string& reference, const Json& stored) {
  StoredEntry entry;
  std::string error;
  std::shared_ptr<AbstractData> decoded;
  try {
    decoded = DecodeData(stored, error);
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  if (decoded) {
    entry.data = std::dynamic_pointer_cast<AbstractRemoteData>(decoded);
    if (!entry.data) error = engine::TypeNameOf(*decoded) + " is not remote data";
  }
  if (!entry.data) {
    entry.unreadable = stored;
    entry.problem = error;
    engine::log::Error("Local store entry \"{}\" cannot be read and is kept as stored: {}",
                       reference, error);
    return entry;
  }
  entry.data->setReference(reference);
  return entry;
}

}  // namespace

const char* DataFormatName(DataFormat format) {
  return format == DataFormat::Binary ? "binary" : "JSON";
}

std::string EncodeLocalStore(const LocalDatabase& database, DataFormat format) {
  Json entries = Json::object();
  for (const auto& [reference, entry] : database)
    entries[reference] = entry.data ? EncodeData(*entry.data) : entry.unreadable;
  Json root = Json::object();
  root["version"] = kStoreVersion;
  root["entries"] = std::move(entries);
  if (format == DataFormat::JSON) return root.dump();
  std::vector<std::uint8_t> bytes = Json::to_cbor(root);
  return std::string(bytes.begin(), bytes.end());
}

LocalDatabase DecodeLocalStore(const std::string& bytes, DataFormat format) {
  Json root;
  try {
    root = format == DataFormat::JSON ? Json::parse(bytes) : Json::from_cbor(bytes);
  } catch (const Json::exception& error) {
    throw std::runtime_error(std::string("not a ") + DataFormatName(format) +
                             " store file: " + error.what());
  }
  if (!root.is_object() || !root.contains("entries") || !root["entries"].is_object())
    throw std::runtime_error(std::string("not a ") + DataFormatName(format) +
                             " store file: no \"entries\" object");
  LocalDatabase database;
  for (const auto& [reference, stored] : root["entries"].items())
    database.Set(reference, DecodeEntry(reference, stored));
  return database;
}

}  // namespace tw::common
