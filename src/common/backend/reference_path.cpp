// Reference paths by exact class.
#include "common/backend/reference_path.hpp"

#include <map>

namespace tw::common {
namespace {

// The map is built on the first call, so class declarations that run during static initialisation
// find it ready in whatever order the source files are initialised.
std::map<std::type_index, std::string>& Paths() {
  static std::map<std::type_index, std::string> paths;
  return paths;
}

}  // namespace

void ReferencePath::Set(std::type_index type, std::string path) {
  Paths().insert_or_assign(type, std::move(path));
}

std::optional<std::string> ReferencePath::Of(std::type_index type) {
  auto it = Paths().find(type);
  if (it == Paths().end()) return std::nullopt;
  return it->second;
}

}  // namespace tw::common
