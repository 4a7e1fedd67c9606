// Template instantiation inside a build scope, so Awake sees the finished tree.
#include "engine/templates.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace tw::engine {

// Keeps recipes in a flat list and builds object trees from them. Registration ends in Add, which
// replaces a recipe of the same name, so names stay unique. Instantiating by name looks the recipe
// up and passes it to the overload that creates the root and runs the builder on it.
void Templates::Register(std::string name, std::function<void(Object& root)> build) {
  Add({std::move(name), std::nullopt, std::make_shared<const TemplateBuilder>(std::move(build))});
}

void Templates::Add(Template recipe) {
  for (auto& existing : templates_) {
    // Replacing in place keeps the recipe's position, which decides what FindByRootType returns
    // when several share a root type.
    if (existing.name == recipe.name) {
      existing = std::move(recipe);
      return;
    }
  }
  templates_.push_back(std::move(recipe));
}

const Template* Templates::Find(const std::string& name) const {
  for (const auto& t : templates_)
    if (t.name == name) return &t;
  return nullptr;
}

const Template* Templates::FindByRootType(std::type_index rootType) const {
  for (const auto& t : templates_)
    if (t.rootType && *t.rootType == rootType) return &t;
  return nullptr;
}

Object& Templates::Instantiate(const Template& recipe, Object* parent, Scene* scene) {
  // Holds its own share and name: a builder may register templates and move the registry's
  // storage.
  std::shared_ptr<const TemplateBuilder> build = recipe.build;
  std::string name = recipe.name;
  World::BuildScope scope(world_);
  Object& root =
      parent ? parent->CreateChild(std::move(name)) : world_.CreateObject(std::move(name), scene);
  // The builder may be missing or an empty function, which would throw if called; the root then
  // stays bare.
  if (build && *build) (*build)(root);
  return root;
}

Object* Templates::Instantiate(const std::string& name, Object* parent, Scene* scene) {
  const Template* recipe = Find(name);
  if (!recipe) {
    log::Error("No template named {}", name);
    return nullptr;
  }
  return &Instantiate(*recipe, parent, scene);
}

}  // namespace tw::engine
