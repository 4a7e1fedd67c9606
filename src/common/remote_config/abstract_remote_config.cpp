// Remote config start-up: the data object made from its class name, then the subclass's fetch.
#include "common/remote_config/abstract_remote_config.hpp"

#include "common/data/data_class.hpp"
#include "engine/log.hpp"
#include "engine/type_registry.hpp"

namespace tw::common {

void AbstractRemoteConfig::Initialize(std::function<void()> onComplete,
                                      std::function<void(const std::string&)> onFailed) {
  if (!data_ && !_dataType.empty()) CreateDataFromType();
  Fetch(std::move(onComplete), std::move(onFailed));
}

void AbstractRemoteConfig::CreateDataFromType() {
  // A wrong name is a content mistake: the configuration is still fetched, so that the snapshot
  // can be read and bound later through BindData.
  const std::string owner = engine::TypeNameOf(*this);
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().FindByName(_dataType);
  if (type == nullptr) {
    engine::log::Error(
        "{}: _dataType \"{}\" names no registered class; the configuration is "
        "fetched without a data object",
        owner, _dataType);
    return;
  }
  if (!engine::TypeRegistry::Instance().IsAssignable(type->type, typeid(AbstractData))) {
    engine::log::Error(
        "{}: _dataType \"{}\" is not an AbstractData; the configuration is "
        "fetched without a data object",
        owner, _dataType);
    return;
  }
  const DataClass* dataClass = type->Facet<DataClass>();
  if (dataClass != nullptr) data_ = dataClass->Create();
  if (!data_) {
    engine::log::Error(
        "{}: _dataType \"{}\" cannot be created without arguments (it is abstract "
        "or needs arguments); the configuration is fetched without a data object",
        owner, _dataType);
  }
}

void AbstractRemoteConfig::BindData(std::shared_ptr<AbstractData> data) {
  data_ = std::move(data);
  if (data_ && snapshot_) data_->BindFromSnapshot(*snapshot_);
}

void AbstractRemoteConfig::StoreSnapshot(Snapshot snapshot) {
  snapshot_ = std::move(snapshot);
  if (data_ && autoBindOnFetch) data_->BindFromSnapshot(*snapshot_);
}

}  // namespace tw::common
