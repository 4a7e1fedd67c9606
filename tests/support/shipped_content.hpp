// Where the tests find the content the game ships with.
#pragma once

#include <filesystem>
#include <string>
#include <tw/build_info.hpp>

#include "platform/settings/service_settings.hpp"

namespace tw::test_support {

inline std::filesystem::path ShippedDatabase() {
  return std::filesystem::path(build::kContentDir) / "database.json";
}

// The key of the definitions document in the shipped database.
inline const std::string kShippedDocument{platform::kDefaultDefinitionsDocumentId};

}  // namespace tw::test_support
