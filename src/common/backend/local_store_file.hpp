// The local backend's store file: every stored data object by reference, with its class, in a
// JSON or a binary (CBOR) encoding.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "common/data/ordered_map.hpp"

namespace tw::common {

class AbstractRemoteData;

enum class DataFormat { Binary, JSON };

// One entry of the store. An entry that could not be read back (its class is gone, a field no
// longer fits) keeps its stored form and the reason, and is written back unchanged until a save
// under the same reference replaces it, so nothing is lost to a code change.
struct StoredEntry {
  std::shared_ptr<AbstractRemoteData> data;
  std::shared_ptr<const nlohmann::ordered_json> unreadable;  // the stored form, when data is null
  std::string problem;
};

using LocalDatabase = OrderedMap<std::string, StoredEntry>;

// The bytes of the whole store. Throws on an object that cannot be encoded.
std::string EncodeLocalStore(const LocalDatabase& database, DataFormat format);

// The store read back; throws std::runtime_error with the reason when the bytes are not a store
// in this format.
LocalDatabase DecodeLocalStore(const std::string& bytes, DataFormat format);

const char* DataFormatName(DataFormat format);

}  // namespace tw::common
