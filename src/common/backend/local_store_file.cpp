// Encoding and decoding of the local store file.
#include "common/backend/local_store_file.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "common/backend/abstract_remote_data.hpp"
#include "common/data/json_value.hpp"
#include "common/data/stored_json.hpp"
#include "engine/log.hpp"
#include "engine/type_name.hpp"
#include "platform/database/json_document.hpp"

namespace tw::common {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kStoreVersion = 1;

// Whether the CBOR items in `bytes` nest no deeper than `limit`, found without recursion, since
// the JSON library's CBOR reader recurses once per level. Malformed input is left for the reader
// to refuse.
bool CborDepthWithin(const std::string& bytes, size_t limit) {
  constexpr uint64_t kIndefinite = UINT64_MAX;
  std::vector<uint64_t> open;  // items still expected by each open array, map or tag
  size_t at = 0;
  auto argument = [&](unsigned info, uint64_t& value) {
    if (info < 24) {
      value = info;
      return true;
    }
    if (info > 27) return false;
    size_t width = size_t{1} << (info - 24);
    if (at + width > bytes.size()) return false;
    value = 0;
    for (size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at++]);
    return true;
  };
  auto finishItem = [&] {
    while (!open.empty() && open.back() != kIndefinite && --open.back() == 0) open.pop_back();
  };
  while (at < bytes.size()) {
    auto initial = static_cast<uint8_t>(bytes[at++]);
    unsigned major = initial >> 5, info = initial & 0x1f;
    if (info == 31) {
      if (major == 7) {  // the end of an indefinite array, map or string
        if (open.empty() || open.back() != kIndefinite) return true;
        open.pop_back();
        finishItem();
        continue;
      }
      if (major == 4 || major == 5 || major == 2 || major == 3) {
        open.push_back(kIndefinite);
        if (open.size() > limit) return false;
        continue;
      }
      return true;
    }
    uint64_t value = 0;
    if (!argument(info, value)) return true;
    if (major == 2 || major == 3) {
      if (value > bytes.size() - at) return true;
      at += static_cast<size_t>(value);
    } else if (major == 6 || ((major == 4 || major == 5) && value > 0)) {
      // A tag wraps one item; a map holds two per entry (a count too large to double is bad
      // input anyway, and stays "many").
      uint64_t items = major == 6 ? 1 : major == 4 ? value : std::min(value, kIndefinite / 2) * 2;
      open.push_back(items);
      if (open.size() > limit) return false;
      continue;
    }
    finishItem();
  }
  return true;
}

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
    entry.unreadable = std::make_shared<const Json>(stored);
    entry.problem = error;
    engine::log::Error("Local store entry \"{}\" cannot be read and is kept as stored: {}",
                       reference, error);
    return entry;
  }
  entry.data->setReference(reference);
  return entry;
}

// What the store keeps for an entry: the object's stored form, or the one it could not read.
Json StoredForm(const StoredEntry& entry) {
  if (entry.data) return EncodeData(*entry.data);
  return entry.unreadable ? *entry.unreadable : Json();
}

}  // namespace

const char* DataFormatName(DataFormat format) {
  return format == DataFormat::Binary ? "binary" : "JSON";
}

std::string EncodeLocalStore(const LocalDatabase& database, DataFormat format) {
  Json entries = Json::object();
  for (const auto& [reference, entry] : database) entries[reference] = StoredForm(entry);
  Json root = Json::object();
  root["version"] = kStoreVersion;
  root["entries"] = std::move(entries);
  // Texts read from a binary store may hold bytes that are not UTF-8, which JSON cannot carry;
  // they are written as U+FFFD so that the store, rewritten as JSON, still saves.
  if (format == DataFormat::JSON) return root.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::vector<std::uint8_t> bytes = Json::to_cbor(root);
  return std::string(bytes.begin(), bytes.end());
}

LocalDatabase DecodeLocalStore(const std::string& bytes, DataFormat format) {
  std::string notAStore = std::string("not a ") + DataFormatName(format) + " store file: ";
  if (format == DataFormat::Binary && !CborDepthWithin(bytes, kMaxJsonDepth))
    throw std::runtime_error(notAStore + "nested too deeply");
  Json root;
  try {
    root = format == DataFormat::JSON ? platform::ParseWholeJson(bytes) : Json::from_cbor(bytes);
  } catch (const std::exception& error) {
    throw std::runtime_error(notAStore + error.what());
  }
  if (!JsonDepthWithin(root)) throw std::runtime_error(notAStore + "nested too deeply");
  if (!root.is_object() || !root.contains("entries") || !root["entries"].is_object())
    throw std::runtime_error(notAStore + "no \"entries\" object");
  LocalDatabase database;
  for (const auto& [reference, stored] : root["entries"].items())
    database.Set(reference, DecodeEntry(reference, stored));
  return database;
}

}  // namespace tw::common
