// Resources loaded by name: art, fonts and sounds are found under the content folder of the
// current world, so that tests can point a world at fixtures of their own.
#pragma once

#include <filesystem>
#include <string_view>

namespace tw::engine {

class Resources {
 public:
  // The folder names are taken from; the working directory until set.
  static const std::filesystem::path& root();
  static void SetRoot(std::filesystem::path root);

  // `name` is a path relative to the root ("art/hero.svg"); an absolute name is taken as it is.
  static std::filesystem::path Path(std::string_view name);
};

}  // namespace tw::engine
