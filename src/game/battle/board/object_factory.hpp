// The base of the battle's object factories: instances of registered templates, kept together in
// a scene of the factory's own, created on first use.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/templates.hpp"
#include "engine/type_name.hpp"
#include "engine/world.hpp"

namespace tw::game {

// A plain object, owned by the content (std::shared_ptr); it needs the world to instantiate.
class ObjectFactory {
 public:
  ObjectFactory(engine::World& world, std::string name) : world_(world), name_(std::move(name)) {}
  virtual ~ObjectFactory() = default;
  ObjectFactory(const ObjectFactory&) = delete;
  ObjectFactory& operator=(const ObjectFactory&) = delete;

  const std::string& name() const { return name_; }
  engine::World& world() const { return world_; }
  // The scene named like the factory, created when first asked for.
  engine::Scene& scene();

  // Destroys the instance's object; nothing is pooled.
  void Reclaim(engine::Component& instance);

 protected:
  // A new instance of the template in the factory's scene and its root component T; null with a
  // logged error when there is no such template or its root has no T (the built object is then
  // destroyed again).
  template <typename T>
  T* CreateObjectInstance(const std::string& templateName);

 private:
  engine::World& world_;
  std::string name_;
  engine::Scene* scene_ = nullptr;  // scenes live as long as their world
};

template <typename T>
T* ObjectFactory::CreateObjectInstance(const std::string& templateName) {
  const engine::Template* recipe = world_.templates().Find(templateName);
  if (!recipe) {
    engine::log::Error("Factory {} has no template named \"{}\"", name_, templateName);
    return nullptr;
  }
  engine::Object& instance = world_.templates().Instantiate(*recipe, nullptr, &scene());
  T* root = instance.GetComponent<T>();
  if (!root) {
    engine::log::Error("Factory {}: the root of template \"{}\" is not a {}", name_, templateName,
                       engine::TypeName<T>());
    world_.Destroy(instance);
  }
  return root;
}

}  // namespace tw::game
