// Run-time type information the language does not give: full names, modules, bases, whether a
// class is abstract, and its public members, from one registration per class.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/type_name.hpp"

namespace tw::engine {

enum class TypeKind { Class, Interface, Value };

struct FieldInfo {
  std::string name;
  bool isStatic = false;
  bool isInitOnly = false;  // settable only at construction
  bool isLiteral = false;   // a compile-time constant
};

struct PropertyInfo {
  std::string name;
  bool hasGetter = true;
  bool getterIsStatic = false;
};

struct EventInfo {
  std::string name;
  bool hasAdd = true;
  bool addIsStatic = false;
};

struct TypeInfo {
  std::type_index type = typeid(void);
  std::string fullName;
  std::string module;
  TypeKind kind = TypeKind::Class;
  bool isAbstract = false;
  std::vector<std::type_index> bases;  // direct base classes and implemented interfaces
  std::vector<FieldInfo> fields;
  std::vector<PropertyInfo> properties;
  std::vector<EventInfo> events;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Registers (or completes) a type; registration order is kept per module.
  TypeInfo& Register(TypeInfo info);
  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* FindByName(const std::string& fullName) const;
  std::vector<const TypeInfo*> TypesOfModule(const std::string& module) const;
  std::vector<const TypeInfo*> AllTypes() const;

  // True when `from` is `to`, derives from it or implements it (through registered bases).
  bool IsAssignable(std::type_index from, std::type_index to) const;

 private:
  std::deque<TypeInfo> types_;  // registration order; a deque keeps references stable
  std::map<std::type_index, size_t> byType_;
};

template <typename T, typename... Bases>
TypeInfo& RegisterType(const std::string& module, TypeKind kind = std::is_class_v<T> ? TypeKind::Class : TypeKind::Value) {
  TypeInfo info;
  info.type = typeid(T);
  info.fullName = TypeName<T>();
  info.module = module;
  info.kind = kind;
  info.isAbstract = std::is_abstract_v<T>;
  (info.bases.push_back(typeid(Bases)), ...);
  return TypeRegistry::Instance().Register(std::move(info));
}

}  // namespace tw::engine

#define TW_REGISTER_TYPE_CONCAT_(a, b) a##b
#define TW_REGISTER_TYPE_NAME_(line) TW_REGISTER_TYPE_CONCAT_(tw_registered_type_, line)
// Registers a class of `module` with its bases, at static initialisation.
#define TW_REGISTER_TYPE(module, ...) \
  [[maybe_unused]] static const ::tw::engine::TypeInfo& TW_REGISTER_TYPE_NAME_(__LINE__) = \
      ::tw::engine::RegisterType<__VA_ARGS__>(module)
// Registers an interface (a class that only declares operations) of `module`.
#define TW_REGISTER_INTERFACE(module, ...) \
  [[maybe_unused]] static const ::tw::engine::TypeInfo& TW_REGISTER_TYPE_NAME_(__LINE__) = \
      ::tw::engine::RegisterType<__VA_ARGS__>(module, ::tw::engine::TypeKind::Interface)
