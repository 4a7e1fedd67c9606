// The build data asset "RuntimeData" as the build writes it: configuration key, build number,
// free key-value pairs and an optional application-specific data object.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "common/data/abstract_data.hpp"

namespace tw::common {

// The base of application-specific build data; it declares nothing itself. Classes derived from
// it list their fields with TW_DATA_FIELDS and are bound from the asset.
class RuntimeDataObject : public AbstractData {
 protected:
  RuntimeDataObject() = default;

 public:
  TW_DATA_FIELDS(RuntimeDataObject, AbstractData)
};

struct CustomRuntimeDataPair {
  std::string key;
  std::string value;
  bool operator==(const CustomRuntimeDataPair&) const = default;
};

class RuntimeDataAsset {
 public:
  std::string ConfigKey;
  std::string BuildNumber;
  std::shared_ptr<RuntimeDataObject> CustomDataObject;
  std::vector<CustomRuntimeDataPair> CustomData;

  // Reads the asset's JSON: {"ConfigKey": text, "BuildNumber": text, "CustomData": [{"key":
  // text, "value": text}, ...], "CustomDataObject": {"class": full class name, "fields": {...}}},
  // every member optional. Throws std::runtime_error naming the member that does not fit.
  static RuntimeDataAsset FromJson(const nlohmann::ordered_json& json);
};

}  // namespace tw::common
