// Readable full type names ("tw::game::GameModel") for log lines and type lookups.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace tw::engine {

// Demangles a compiler type name into its full, namespace-qualified form.
std::string DemangleTypeName(const char* mangled);

inline std::string TypeName(const std::type_info& type) { return DemangleTypeName(type.name()); }
inline std::string TypeName(std::type_index type) { return DemangleTypeName(type.name()); }

template <typename T>
std::string TypeName() {
  return TypeName(typeid(T));
}

// The full name of the exact runtime type of a polymorphic object.
template <typename T>
std::string TypeNameOf(const T& object) {
  return TypeName(typeid(object));
}

// The part after the last "::" (the whole text when there is none).
std::string_view ShortTypeName(std::string_view fullName);

}  // namespace tw::engine
