// Loading the definitions container and the registry of record kinds.
#include "game/data/definitions_manager.hpp"

#include <filesystem>
#include <optional>

#include "engine/log.hpp"
#include "engine/ref.hpp"
#include "engine/type_name.hpp"
#include "game/data/data_error.hpp"
#include "game/data/definitions_start_up_check.hpp"

namespace tw::game {
namespace {

void LogReport(const DefinitionsStartUpReport& report) {
  // The finished text goes in as an argument of "{}", never as the format itself, because a
  // problem can quote braces from the data.
  for (const std::string& line : report.problemLines) LogDataError("{}", line);
  if (!report.summary.empty()) engine::log::Error("{}", report.summary);
}

}  // namespace

void DefinitionsManager::Initialize(std::function<void()> onComplete,
                                    std::function<void(const std::string&)> onFailed) {
  _data = std::make_shared<DefinitionData>();
  auto* backend = common::ExtensionOf<DefinitionsBackendManager>(app());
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
  // The callback shares ownership of this container, so the records stay alive for the check even
  // if the registry goes away or takes other data before the answer comes.
  std::shared_ptr<DefinitionData> data = _data;
  std::optional<std::filesystem::path> databaseFile = backend->DatabaseFile();
  provider->Load(
      *data,
      [self, data, databaseFile, onComplete, onFailed] {
        // The registry may have gone with its scene while the database answered.
        if (self && self->_data == data) self->FillKindMap();
        // Runs on the captured container whether or not the registry took it.
        const DefinitionsStartUpReport report =
            CheckDefinitionsAtStartUp(*data, data->reference(), databaseFile);
        LogReport(report);
        // Data errors alone are logged and the load still completes; only a set `failure` turns it
        // into a failed one.
        if (report.failure) {
          if (onFailed) onFailed(*report.failure);
          return;
        }
        if (onComplete) onComplete();
      },
      [onFailed](const std::string& error) {
        if (onFailed) onFailed(error);
      });
}

// Null is allowed: both lookups are left empty and `definitionData` answers null again.
void DefinitionsManager::SetDefinitionData(std::shared_ptr<DefinitionData> data) {
  _data = std::move(data);
  _typeToFieldMap.clear();
  indexByKind_.clear();
  if (_data) FillKindMap();
}

void DefinitionsManager::FillKindMap() {
  // Both lookups depend on the current container: the index holds positions in its lists, so
  // positions kept from an earlier one would lead to wrong records. Fields whose element type is
  // void are left out and cannot be found by kind.
  _typeToFieldMap.clear();
  indexByKind_.clear();
  for (const common::FieldInfo* field : _data->DataFields())
    if (field->ElementType() != typeid(void))
      _typeToFieldMap.emplace_back(field->ElementType(), field);
}

const common::FieldInfo* DefinitionsManager::FieldOfKind(std::type_index elementType) const {
  // The key is the type of the shared pointer to the record, not of the record itself, so callers
  // must ask with `typeid(std::shared_ptr<T>)`.
  for (const auto& [kind, field] : _typeToFieldMap)
    if (kind == elementType) return field;
  return nullptr;
}

}  // namespace tw::game
