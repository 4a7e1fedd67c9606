// Loading the definitions container and the registry of record kinds.
#include "game/data/definitions_manager.hpp"

#include "engine/ref.hpp"
#include "engine/type_name.hpp"

namespace tw::game {

void DefinitionsManager::Initialize(std::function<void()> onComplete,
                                    std::function<void(const std::string&)> onFailed) {
  _data = std::make_shared<DefinitionData>();
  common::AppController* host = app();
  auto* backend = host ? host->GetExtension<DefinitionsBackendManager>() : nullptr;
  if (backend == nullptr) {
    onFailed("DefinitionsManager needs the " + engine::TypeName<DefinitionsBackendManager>() +
             " extension to load the definitions");
    return;
  }
  std::shared_ptr<common::IDataProvider> provider = backend->GetDataProvider(*_data);
  if (!provider) {
    onFailed(engine::TypeNameOf(*backend) + " has no data provider for the definitions");
    return;
  }
  engine::Ref<DefinitionsManager> self(this);
  std::shared_ptr<DefinitionData> data = _data;
  provider->Load(
      *data,
      [self, data, onComplete] {
        // The registry may have gone with its scene while the database answered.
        if (self && self->_data == data) self->FillKindMap();
        if (onComplete) onComplete();
      },
      [onFailed](const std::string& error) {
        if (onFailed) onFailed(error);
      });
}

void DefinitionsManager::SetDefinitionData(std::shared_ptr<DefinitionData> data) {
  _data = std::move(data);
  _typeToFieldMap.clear();
  _indexByKind.clear();
  if (_data) FillKindMap();
}

void DefinitionsManager::FillKindMap() {
  _typeToFieldMap.clear();
  _indexByKind.clear();
  for (const common::FieldInfo* field : _data->DataFields())
    if (field->ElementType() != typeid(void)) _typeToFieldMap.emplace_back(field->ElementType(), field);
}

const common::FieldInfo* DefinitionsManager::FieldOfKind(std::type_index elementType) const {
  for (const auto& [kind, field] : _typeToFieldMap)
    if (kind == elementType) return field;
  return nullptr;
}

}  // namespace tw::game
