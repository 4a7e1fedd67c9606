// Queries about the build: version, configuration key, build number and custom data, from the
// "RuntimeData" asset the build writes, loaded once and kept.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/build_data/runtime_data_asset.hpp"

namespace tw::common {

// Raised by the queries that need the asset when it cannot be loaded.
class RuntimeDataMissing : public std::runtime_error {
 public:
  RuntimeDataMissing() : std::runtime_error("Resource \"RuntimeData\" is missing!") {}
};

class RuntimeData {
 public:
  static constexpr const char* ResourceName = "RuntimeData";

  // The application's version, from the platform.
  static std::string BundleVersion();
  // Empty when the asset is missing; never fails.
  static std::string ConfigKey();
  static std::string BuildNumber();
  // Exact (case-sensitive) key comparison; the first pair with the key wins.
  static bool HasCustomData(std::string_view key);
  static std::optional<std::string> GetCustomData(std::string_view key);
  // The asset's custom data object when it is a T, else null.
  template <typename T>
  static std::shared_ptr<T> GetRuntimeDataObject() {
    return std::dynamic_pointer_cast<T>(Asset().CustomDataObject);
  }

  // Forgets the loaded asset; the next query loads it again.
  static void InvalidateCachedData();

  // Where the asset is looked for ("RuntimeData.json" in it): the build's generated folder
  // unless set otherwise. Setting it forgets the loaded asset.
  static void SetResourceFolder(std::filesystem::path folder);
  static std::filesystem::path ResourceFolder();

 private:
  // The loaded asset, or RuntimeDataMissing. A failed load leaves the cache empty, so a later
  // query tries again.
  static const RuntimeDataAsset& Asset();
  static const RuntimeDataAsset* TryLoad();
};

}  // namespace tw::common
