// A named set of root objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tw::engine {

class Object;
class World;

class Scene {
 public:
  Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  World& world() const { return world_; }
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  Object& CreateObject(std::string name);
  Object* Find(std::string_view name) const;

 private:
  friend class Object;
  friend class World;
  World& world_;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
  bool rootsDirty_ = false;  // destroyed roots wait to be removed at the end of the frame
};

}  // namespace tw::engine
