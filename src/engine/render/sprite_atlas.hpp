// A named set of sprites: the SVG files of one folder under the content folder, found by name.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tw::engine {

class SpriteAtlas {
 public:
  // Sprites are the files "<folder>/<name>.svg".
  explicit SpriteAtlas(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  // The art name of the sprite, or empty when the atlas has no file of that name (looked up
  // once per name and kept).
  const std::string& GetSprite(std::string_view name) const;

 private:
  std::string folder_;
  mutable std::map<std::string, std::string, std::less<>> found_;
};

}  // namespace tw::engine
