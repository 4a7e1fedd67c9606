// The definitions registry: loads every definition record once at start-up and answers which
// records of a kind exist and which one has a given def_id.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/app/app_controller.hpp"
#include "common/app/app_extension.hpp"
#include "common/data/field_info.hpp"
#include "game/data/definition.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_backend_manager.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class DefinitionsManager : public common::AppExtension {
  TW_REGISTER_CLASS(DefinitionsManager, common::AppExtension)

 public:
  TW_EXTENSION_DEPENDENCIES(common::AppExtension, DefinitionsBackendManager)

  // Loads the definitions through the definitions backend's data provider; a failure text is
  // passed on unchanged. Nothing is retried. Loaded definitions are checked as the validate
  // command checks them: every problem is logged with its JSON path, and a list a battle needs
  // that is unbound or empty fails the load with a message naming it.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // Installs definitions bound by the caller, as a completed load does (tools, tests).
  void SetDefinitionData(std::shared_ptr<DefinitionData> data);
  // Null until a load has completed.
  const DefinitionData* definitionData() const {
    return _typeToFieldMap.empty() ? nullptr : _data.get();
  }

  // The list of kind T itself, or null: before loading, for a kind the container does not hold
  // (kinds match exactly, never through a base or derived class), or when the list is missing.
  template <typename T>
  const std::vector<std::shared_ptr<T>>* GetDefinitions() const {
    const common::FieldInfo* field = FieldOfKind(typeid(std::shared_ptr<T>));
    if (field == nullptr) return nullptr;
    auto* list = field->Pointer<RecordList<T>>(*_data);
    return list != nullptr && list->has_value() ? &**list : nullptr;
  }

  // The first record of kind T with that def_id, or null.
  template <typename T>
  std::shared_ptr<T> GetDefinition(int32_t defId) const {
    const auto* list = GetDefinitions<T>();
    if (list == nullptr) return nullptr;
    const IdIndex& index = IndexOf(typeid(T), *list);
    auto found = index.find(defId);
    return found == index.end() ? nullptr : (*list)[found->second];
  }

  // The host's registry, or null without a host or without the extension.
  static const DefinitionsManager* Of(const common::AppController* host) {
    return common::ExtensionOf<DefinitionsManager>(host);
  }

 private:
  using IdIndex = std::unordered_map<int32_t, size_t>;

  void FillKindMap();
  const common::FieldInfo* FieldOfKind(std::type_index elementType) const;
  // Built on first use per kind; the first record of an id keeps the id, as a scan would find it.
  template <typename T>
  const IdIndex& IndexOf(std::type_index kind, const std::vector<std::shared_ptr<T>>& list) const {
    auto [entry, created] = indexByKind_.try_emplace(kind);
    if (created)
      for (size_t i = 0; i < list.size(); ++i) entry->second.try_emplace(list[i]->def_id, i);
    return entry->second;
  }

  std::shared_ptr<DefinitionData> _data;
  // Element type of a list field (std::shared_ptr<Kind>) → that field of DefinitionData.
  std::vector<std::pair<std::type_index, const common::FieldInfo*>> _typeToFieldMap;
  mutable std::map<std::type_index, IdIndex> indexByKind_;
};

template <typename T>
std::shared_ptr<T> Definition::GetDefinition(int32_t defId) const {
  const DefinitionsManager* manager = DefinitionsManager::Of(app());
  return manager ? manager->GetDefinition<T>(defId) : nullptr;
}

template <typename T>
const std::vector<std::shared_ptr<T>>* Definition::GetDefinitions() const {
  const DefinitionsManager* manager = DefinitionsManager::Of(app());
  return manager ? manager->GetDefinitions<T>() : nullptr;
}

}  // namespace tw::game
