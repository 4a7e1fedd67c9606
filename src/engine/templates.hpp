// Templates: registered recipes that build object trees; each knows its root component's type.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace tw::engine {

class Object;
class Scene;
class World;

using TemplateBuilder = std::function<void(Object& root)>;

struct Template {
  std::string name;
  std::optional<std::type_index> rootType;
  // Shared, so that an instantiation holds on to it without copying what the builder captured.
  std::shared_ptr<const TemplateBuilder> build;
};

class Templates {
 public:
  explicit Templates(World& world) : world_(world) {}

  // Registers or replaces the template of this name.
  void Register(std::string name, std::function<void(Object& root)> build);
  template <typename TRoot>
  void Register(std::string name, std::function<void(Object& root)> build) {
    Add({std::move(name), std::type_index(typeid(TRoot)),
         std::make_shared<const TemplateBuilder>(std::move(build))});
  }

  const Template* Find(const std::string& name) const;
  // The first template whose root component is exactly this type.
  const Template* FindByRootType(std::type_index rootType) const;

  // Builds a fresh tree under `parent`, or as a root of `scene` (the active scene when null).
  Object& Instantiate(const Template& recipe, Object* parent = nullptr, Scene* scene = nullptr);
  Object* Instantiate(const std::string& name, Object* parent = nullptr, Scene* scene = nullptr);

 private:
  void Add(Template recipe);
  World& world_;
  std::vector<Template> templates_;
};

}  // namespace tw::engine
