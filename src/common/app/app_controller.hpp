// The extension host: finds the extensions of its object tree, orders them by their declared
// dependencies and initialises them one after another.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/app/app_extension.hpp"
#include "common/app/sequence_runner.hpp"
#include "common/app/singleton_component.hpp"
#include "engine/event.hpp"
#include "engine/ref.hpp"

namespace tw::common {

class AppController : public SingletonComponent<AppController> {
 public:
  bool IsInitialized() const { return isInitialized_; }
  engine::Event<const std::string&> OnFailed;
  engine::Event<float> OnProgress;
  engine::Event<> OnInitialized;

  // Exact type first, then the first registered extension assignable to T. The registry does not
  // change after creation, so the answer is found once per T and kept; a kept answer reads empty
  // once its extension is destroyed.
  template <typename T>
  T* GetExtension() const {
    if (auto kept = lookups_.find(&typeid(T)); kept != lookups_.end())
      return static_cast<T*>(kept->second.Get());
    return static_cast<T*>(
        FindAndKeep(typeid(T), [](AppExtension* e) -> void* { return dynamic_cast<T*>(e); }));
  }
  // The same two passes for a type known at run time, matching through the bases that the
  // extension classes register with the type registry.
  AppExtension* GetExtension(std::type_index type) const;

  std::vector<AppExtension*> GetDependencySortedExtensions() const;
  std::vector<AppExtension*> GetDependencyChain(AppExtension& extension, bool& missing,
                                                const std::vector<AppExtension*>* ignore) const;

  // Registered extensions in registration order.
  std::vector<AppExtension*> Extensions() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Extensions of the host's object and its active descendants, depth first in hierarchy order.
  std::vector<AppExtension*> SubtreeExtensions() const;
  AppExtension* FindDependency(const ExtensionDependency& dependency) const;
  void WalkChain(AppExtension& extension, bool& missing, const std::vector<AppExtension*>* ignore,
                 std::vector<AppExtension*>& path, std::vector<AppExtension*>& result) const;
  // The answer of GetExtension<T>: the extension, already converted to T, while it lives.
  struct KeptLookup {
    engine::Ref<AppExtension> extension;
    void* asRequested = nullptr;
    void* Get() const { return extension ? asRequested : nullptr; }
  };
  void* FindAndKeep(const std::type_info& type, void* (*as)(AppExtension*)) const;
  void RunStartUp();
  void EndStartUp();

  bool isInitialized_ = false;
  std::shared_ptr<SequenceRunner<AppController>> _initializationRunner;
  std::vector<std::pair<std::type_index, engine::Ref<AppExtension>>> _extensions;
  // Keyed by the type_info's address, which hashes faster than its name; a type with two
  // type_info objects would only get two equal entries.
  mutable std::unordered_map<const std::type_info*, KeptLookup> lookups_;
  engine::HandlerId progressHandler_ = 0, completeHandler_ = 0, failedHandler_ = 0;
};

// The host's extension of type T, or null when there is no host (not made yet, or torn down) or
// no such extension: the lookup components and popups make through app().
template <typename T>
T* ExtensionOf(const AppController* host) {
  return host ? host->GetExtension<T>() : nullptr;
}

}  // namespace tw::common
