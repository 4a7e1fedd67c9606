// The extension host: finds the extensions of its object tree, orders them by their declared
// dependencies and initialises them one after another.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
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
  bool IsInitialized() const { return _isInitialized; }
  engine::Event<const std::string&> OnFailed;
  engine::Event<float> OnProgress;
  engine::Event<> OnInitialized;

  // Exact type first, then the first registered extension assignable to T.
  template <typename T>
  T* GetExtension() const {
    for (const auto& [type, extension] : _extensions)
      if (type == std::type_index(typeid(T))) return dynamic_cast<T*>(extension.get());
    for (const auto& [type, extension] : _extensions)
      if (auto* match = dynamic_cast<T*>(extension.get())) return match;
    return nullptr;
  }
  // The same two passes for a type known at run time; the assignable pass needs the type in the
  // engine's type registry.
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
  void RunStartUp();
  void EndStartUp();

  bool _isInitialized = false;
  std::shared_ptr<SequenceRunner<AppController>> _initializationRunner;
  std::vector<std::pair<std::type_index, engine::Ref<AppExtension>>> _extensions;
  engine::HandlerId progressHandler_ = 0, completeHandler_ = 0, failedHandler_ = 0;
};

}  // namespace tw::common
