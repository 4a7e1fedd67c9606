// Loading and caching the build data asset.
#include "common/build_data/runtime_data.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>
#include <tw/build_info.hpp>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "platform/database/json_document.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tw::common {
namespace {

struct Cache {
  std::filesystem::path folder = tw::build::kGeneratedDir;
  std::optional<RuntimeDataAsset> asset;
};

// Holds the one folder and asset that every query shares, built on first use.
Cache& cache() {
  static Cache state;
  return state;
}

const CustomRuntimeDataPair* FindPair(const RuntimeDataAsset& asset, std::string_view key) {
  auto it = std::find_if(asset.CustomData.begin(), asset.CustomData.end(),
                         [key](const CustomRuntimeDataPair& pair) { return pair.key == key; });
  // The pointer leads into the asset's own vector, so it is valid only while that asset stays
  // cached.
  return it == asset.CustomData.end() ? nullptr : &*it;
}

}  // namespace

const RuntimeDataAsset* RuntimeData::TryLoad() {
  Cache& state = cache();
  // Callers get a pointer into the cache, which InvalidateCachedData and SetResourceFolder leave
  // dangling; it must not be kept past a query.
  if (state.asset) return &*state.asset;
  std::filesystem::path file = state.folder / (std::string(ResourceName) + ".json");
  std::error_code error;
  // With the error_code overload a path that cannot be examined counts as missing instead of
  // throwing. A missing file is not logged, unlike an unreadable one.
  if (!std::filesystem::exists(file, error)) return nullptr;
  try {
    // The assignment happens only after reading, parsing and checking have succeeded, so a throw
    // leaves the cache empty.
    state.asset =
        RuntimeDataAsset::FromJson(platform::ParseWholeJson(platform::ReadWholeFile(file)));
  } catch (const std::exception& failure) {
    engine::log::Error("Build data {} cannot be read: {}", file.string(), failure.what());
    return nullptr;
  }
  return &*state.asset;
}

const RuntimeDataAsset& RuntimeData::Asset() {
  const RuntimeDataAsset* asset = TryLoad();
  if (asset == nullptr) throw RuntimeDataMissing();
  return *asset;
}

std::string RuntimeData::BundleVersion() { return engine::Application::version(); }

std::string RuntimeData::ConfigKey() {
  // Goes through TryLoad rather than Asset, which would throw RuntimeDataMissing when there is no
  // asset.
  const RuntimeDataAsset* asset = TryLoad();
  return asset ? asset->ConfigKey : std::string();
}

std::string RuntimeData::BuildNumber() { return Asset().BuildNumber; }

bool RuntimeData::HasCustomData(std::string_view key) { return FindPair(Asset(), key) != nullptr; }

std::optional<std::string> RuntimeData::GetCustomData(std::string_view key) {
  const CustomRuntimeDataPair* pair = FindPair(Asset(), key);
  if (pair == nullptr) return std::nullopt;
  // Returns a copy, which stays valid after the cache is cleared.
  return pair->value;
}

void RuntimeData::InvalidateCachedData() { cache().asset.reset(); }

void RuntimeData::SetResourceFolder(std::filesystem::path folder) {
  cache().folder = std::move(folder);
  InvalidateCachedData();
}

std::filesystem::path RuntimeData::ResourceFolder() { return cache().folder; }

}  // namespace tw::common
