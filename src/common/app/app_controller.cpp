// Registration, the dependency sort and start-up of the extension host.
#include "common/app/app_controller.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/type_name.hpp"
#include "engine/type_registry.hpp"

namespace tw::common {
namespace {
// Hosts the extensions found in the object's subtree. Awake records them by exact type for the
// lookups, which keep their answers in lookups_. Start sorts the extensions so that dependencies
// come before their dependents, then runs their Initialize calls as steps of one sequence runner.
// The runner's progress, completion and failure are passed on through the controller's own events,
// and the runner is dropped once it completes or fails.
bool Contains(const std::vector<AppExtension*>& list, const AppExtension* extension) {
  return std::find(list.begin(), list.end(), extension) != list.end();
}
}  // namespace

void AppController::Awake() {
  SingletonComponent<AppController>::Awake();
  _extensions.clear();
  for (AppExtension* extension : SubtreeExtensions()) {
    std::type_index type(typeid(*extension));
    bool known = std::any_of(_extensions.begin(), _extensions.end(),
                             [&](const auto& entry) { return entry.first == type; });
    // The first extension of a type in hierarchy order wins, so an exact lookup has a single
    // answer.
    if (known) {
      engine::log::Warning("Duplicate extension type " + engine::TypeName(type));
      continue;
    }
    _extensions.emplace_back(type, engine::Ref<AppExtension>(extension));
  }
  // Lookups made before this point may have kept an empty answer, so they are forgotten once the
  // table is filled.
  lookups_.clear();
}

std::vector<AppExtension*> AppController::SubtreeExtensions() const {
  std::vector<AppExtension*> found;
  object().VisitSubtree(
      [&](const engine::Object& o) {
        for (const auto& c : o.components())
          if (auto* extension = dynamic_cast<AppExtension*>(c.get())) found.push_back(extension);
      },
      false);
  return found;
}

std::vector<AppExtension*> AppController::Extensions() const {
  std::vector<AppExtension*> out;
  for (const auto& [type, extension] : _extensions)
    if (extension) out.push_back(extension.get());
  return out;
}

// An exact entry ends the search even when its extension has been destroyed; the result is then
// null, not a related type.
AppExtension* AppController::GetExtension(std::type_index type) const {
  for (const auto& [key, extension] : _extensions)
    if (key == type) return extension.get();
  auto& registry = engine::TypeRegistry::Instance();
  for (const auto& [key, extension] : _extensions)
    if (registry.IsAssignable(key, type)) return extension.get();
  return nullptr;
}

// Slow path of the template GetExtension, reached once per type. A miss is stored as well, so
// asking again for an absent type does not repeat the search.
void* AppController::FindAndKeep(const std::type_info& type, void* (*as)(AppExtension*)) const {
  KeptLookup found;
  auto exact = std::find_if(_extensions.begin(), _extensions.end(), [&](const auto& entry) {
    return entry.first == std::type_index(type);
  });
  if (exact != _extensions.end()) {
    // The pointer is stored as converted by the caller's cast, because a T base may lie at a
    // different address from the AppExtension and the template casts the void pointer straight
    // back to T.
    if (AppExtension* extension = exact->second.get()) found = {exact->second, as(extension)};
  } else {
    for (const auto& entry : _extensions) {
      AppExtension* live = entry.second.get();
      if (void* match = live ? as(live) : nullptr) {
        found = {entry.second, match};
        break;
      }
    }
  }
  return lookups_.emplace(&type, std::move(found)).first->second.Get();
}

AppExtension* AppController::FindDependency(const ExtensionDependency& dependency) const {
  // The first component of that type counts only if it is an extension.
  const engine::Component* first = nullptr;
  object().VisitSubtree(
      [&](const engine::Object& o) {
        for (const auto& c : o.components())
          if (!first && dependency.matches(*c)) first = c.get();
      },
      false);
  return first ? const_cast<AppExtension*>(dynamic_cast<const AppExtension*>(first)) : nullptr;
}

std::vector<AppExtension*> AppController::GetDependencyChain(
    AppExtension& extension, bool& missing, const std::vector<AppExtension*>* ignore) const {
  missing = false;
  std::vector<AppExtension*> path;
  std::vector<AppExtension*> result;
  WalkChain(extension, missing, ignore, path, result);
  return result;
}

// Builds the chain depth first with dependencies ahead of the extension itself. The path holds
// only the extensions being expanded now, so a dependency shared by two branches is not taken for
// a cycle.
void AppController::WalkChain(AppExtension& extension, bool& missing,
                              const std::vector<AppExtension*>* ignore,
                              std::vector<AppExtension*>& path,
                              std::vector<AppExtension*>& result) const {
  result.clear();
  // An ignored extension yields an empty chain, and its own dependencies are not visited.
  if (ignore && Contains(*ignore, &extension)) return;
  result.push_back(&extension);
  path.push_back(&extension);
  for (const ExtensionDependency& dependency : extension.Dependencies()) {
    AppExtension* found = FindDependency(dependency);
    if (!found) {
      engine::log::Warning("Dependency " + dependency.dependency + " required by " +
                           engine::TypeNameOf(extension) + " not found.");
      missing = true;
      continue;
    }
    // Skipping the repeated link ends the recursion. If A needs B and B needs A, a walk from A
    // logs the error and still returns B, A; missing is not set by this.
    if (Contains(path, found)) {
      engine::log::Error("Cycled dependencies found on " + engine::TypeNameOf(*found));
      continue;
    }
    bool childMissing = false;
    std::vector<AppExtension*> chain;
    WalkChain(*found, childMissing, ignore, path, chain);
    missing = missing || childMissing;
    // Each chain goes to the front, so later dependencies come first: if A needs B and then C, the
    // result grows from A to B, A and then C, B, A. A shared dependency can appear more than once.
    result.insert(result.begin(), chain.begin(), chain.end());
  }
  path.pop_back();
}

std::vector<AppExtension*> AppController::GetDependencySortedExtensions() const {
  std::vector<AppExtension*> placed;
  for (AppExtension* extension : SubtreeExtensions()) {
    if (Contains(placed, extension)) continue;
    bool missing = false;  // an extension with a missing dependency is still placed
    // Keeping only the first appearance removes repeats without breaking the order. If B and C
    // both need D, the chain D, C, D, B, A is placed as D, C, B, A.
    for (AppExtension* entry : GetDependencyChain(*extension, missing, &placed))
      if (!Contains(placed, entry)) placed.push_back(entry);
  }
  return placed;
}

void AppController::Start() { RunStartUp(); }

void AppController::RunStartUp() {
  engine::log::Info("Initializing AppController. ");
  auto steps = std::make_shared<SequenceList>();
  for (AppExtension* extension : GetDependencySortedExtensions()) {
    // Steps may run long after this loop, so each holds a Ref that reads empty if its extension is
    // destroyed meanwhile, and the step then fails instead of using a dead pointer.
    engine::Ref<AppExtension> target(extension);
    steps->push_back([target](CompleteCallback onComplete, FailedCallback onFailed) {
      if (!target) {
        onFailed("An extension was destroyed before it could initialize.");
        return;
      }
      target->Initialize(std::move(onComplete), std::move(onFailed));
    });
  }
  _initializationRunner = SequenceRunner<AppController>::Create(steps, false, true, false);
  // Held here too: the handlers drop the runner, possibly inside Run itself.
  auto runnerRef = _initializationRunner;
  auto& runner = *runnerRef;
  // Subscribed before Run, since steps that complete at once can finish the whole sequence inside
  // that call.
  progressHandler_ = runner.OnProgress.Add([this](float value) { OnProgress.Invoke(value); });
  completeHandler_ = runner.OnComplete.Add([this] {
    EndStartUp();
    // Set before the event, so listeners of OnInitialized already see IsInitialized() as true.
    isInitialized_ = true;
    OnInitialized.Invoke();
  });
  failedHandler_ = runner.OnFailed.Add([this](const std::string& error) {
    EndStartUp();
    engine::log::Warning("Initialization failed: " + error);
    OnFailed.Invoke(error);
  });
  runner.Run();
}

// Called from the completion and failure handlers before they raise the controller's events, so
// listeners run with the runner already released. With no runner it does nothing.
void AppController::EndStartUp() {
  if (!_initializationRunner) return;
  _initializationRunner->OnProgress.Remove(progressHandler_);
  _initializationRunner->OnComplete.Remove(completeHandler_);
  _initializationRunner->OnFailed.Remove(failedHandler_);
  _initializationRunner.reset();
}

}  // namespace tw::common
