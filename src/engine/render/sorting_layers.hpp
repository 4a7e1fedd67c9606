// The world's sorting layers: named bands that sprites draw in, lowest first, "Default" first
// of all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine {

class World;

class SortingLayers {
 public:
  static constexpr std::string_view kDefault = "Default";

  static SortingLayers& Of(World& world);

  SortingLayers();

  // The layers in draw order, after "Default" (which stays first wherever it is listed).
  void Set(const std::vector<std::string>& names);
  const std::vector<std::string>& names() const { return names_; }

  // The layer's place in draw order; an unknown name is drawn in "Default" (0) and logs a
  // warning once.
  int IndexOf(std::string_view name);
  // Grows with every Set, so that users that keep an index know when to look it up again.
  uint32_t version() const { return version_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> reportedUnknown_;
  uint32_t version_ = 0;
};

}  // namespace tw::engine
