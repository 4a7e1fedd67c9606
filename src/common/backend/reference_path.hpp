// The place of a remote data class in its backend: one path per class, never inherited.
#pragma once

#include <optional>
#include <string>
#include <typeindex>

namespace tw::common {

// Paths are kept by exact class, so a class derived from one with a path has none of its own
// until it declares one. Deployment settings may set or replace a class's path at start-up
// (the definitions document is named per deployment).
class ReferencePath {
 public:
  static void Set(std::type_index type, std::string path);
  template <typename T>
  static void Set(std::string path) {
    Set(typeid(T), std::move(path));
  }
  // The path declared for exactly this class, if any.
  static std::optional<std::string> Of(std::type_index type);

  // For TW_REFERENCE_PATH: runs when the class is complete.
  template <typename T>
  static bool Declare(const char* path) {
    Set(typeid(T), path);
    return true;
  }
};

}  // namespace tw::common

// Declares the reference path of `Class`, inside the class. Leaves the access level at public.
#define TW_REFERENCE_PATH(Class, path)                   \
 private:                                                \
  static inline const bool twReferencePathDeclared_ =    \
      ::tw::common::ReferencePath::Declare<Class>(path); \
                                                         \
 public:
