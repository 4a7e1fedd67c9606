// Scenes own their root objects.
#include "engine/scene.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {

// Roots are appended behind unique_ptr, so a returned reference survives growth of the list; Find
// gives the first root of that name, ignoring children.
Scene::~Scene() = default;

Object& Scene::CreateObject(std::string name) {
  roots_.push_back(std::make_unique<Object>(*this, std::move(name)));
  return *roots_.back();
}

Object* Scene::Find(std::string_view name) const {
  for (const auto& root : roots_)
    if (root->name() == name) return root.get();
  return nullptr;
}

}  // namespace tw::engine
