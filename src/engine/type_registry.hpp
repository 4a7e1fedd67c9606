// The one registry of classes: the run-time facts the language does not give (full name,
// module, kind, abstract, direct bases) and the facets other layers attach, one entry per class,
// filled by one registration inside each class.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/type_name.hpp"

namespace tw::engine {

enum class TypeKind { Class, Interface, Value };

// Facts that a higher layer keeps about a class in its entry (the data binding's field list
// and factory, say), so that the engine holds them without knowing them.
class TypeFacet {
 public:
  virtual ~TypeFacet() = default;
};

class TypeInfo {
 public:
  std::type_index type = typeid(void);
  std::string fullName;
  std::string module;
  TypeKind kind = TypeKind::Class;
  bool isAbstract = false;
  std::vector<std::type_index> bases;  // direct base classes and implemented interfaces

  // The attached facet of exactly this kind, or null.
  template <typename F>
  const F* Facet() const {
    for (const auto& facet : facets_)
      if (auto* match = dynamic_cast<const F*>(facet.get())) return match;
    return nullptr;
  }
  // An entry keeps the first facet of each kind.
  void Attach(std::unique_ptr<TypeFacet> facet);

 private:
  std::vector<std::unique_ptr<TypeFacet>> facets_;
};

class TypeRegistry {
 public:
  // Created on first use, so registrations may run during static initialisation.
  static TypeRegistry& Instance();

  // Adds the class, or completes its entry with bases it did not list yet; registration order
  // is kept.
  TypeInfo& Register(TypeInfo info);
  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* FindByName(std::string_view fullName) const;
  std::vector<const TypeInfo*> TypesOfModule(std::string_view module) const;
  std::vector<const TypeInfo*> AllTypes() const;

  // True when `from` is `to`, derives from it or implements it (through registered bases).
  bool IsAssignable(std::type_index from, std::type_index to) const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;  // registration order; entries never move
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
};

// Registers the class `type` of `module` with its direct bases; RegisterType's work, compiled
// once instead of in every file that includes a registered class.
TypeInfo& RegisterTypeFacts(std::type_index type, std::string_view module, TypeKind kind,
                            bool isAbstract, std::initializer_list<std::type_index> bases);

// Registers T of `module` with its direct bases. Instantiated after T's definition, so T is
// complete here even when the call sits inside T's own body.
template <typename T, typename... Bases>
TypeInfo& RegisterType(std::string_view module,
                       TypeKind kind = std::is_class_v<T> ? TypeKind::Class : TypeKind::Value) {
  static_assert((std::is_base_of_v<Bases, T> && ...),
                "the listed bases must be bases of the class");
  return RegisterTypeFacts(typeid(T), module, kind, std::is_abstract_v<T>, {typeid(Bases)...});
}

}  // namespace tw::engine

// Declares, at namespace scope, the module under which the classes of this namespace and of the
// namespaces inside it register.
#define TW_TYPE_MODULE(name) inline constexpr ::std::string_view kTypeModule = name

// Registers the class it stands in with its direct bases (and the interfaces it implements),
// under the module that the class's namespace declares with TW_TYPE_MODULE. Use once per class,
// inside the class, in a non-template class. Every translation unit that includes the header
// makes the entry, and the layers link whole, so it is in every program of the class's layer.
// Leaves the access level at public.
#define TW_REGISTER_CLASS(Class, ...)                                            \
 private:                                                                        \
  static inline const ::tw::engine::TypeInfo& twRegisteredType_ =                \
      ::tw::engine::RegisterType<Class __VA_OPT__(, ) __VA_ARGS__>(kTypeModule); \
                                                                                 \
 public:

// The same for an interface: a class that only declares operations.
#define TW_REGISTER_INTERFACE(Class, ...)                           \
 private:                                                           \
  static inline const ::tw::engine::TypeInfo& twRegisteredType_ =   \
      ::tw::engine::RegisterType<Class __VA_OPT__(, ) __VA_ARGS__>( \
          kTypeModule, ::tw::engine::TypeKind::Interface);          \
                                                                    \
 public:
