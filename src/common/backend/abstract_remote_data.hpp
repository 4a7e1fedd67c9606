// A data object that knows its place in a backend and saves and loads itself through the data
// provider its backend hands out.
#pragma once

#include <memory>
#include <string>

#include "common/backend/data_provider.hpp"
#include "common/data/abstract_data.hpp"

namespace tw::common {

// Objects owned by a std::shared_ptr can be kept live by the local store (see
// LocalBackendManager); `weak_from_this` lets late callbacks check that the object still exists.
class AbstractRemoteData : public AbstractData,
                           public std::enable_shared_from_this<AbstractRemoteData> {
  TW_DATA_FIELDS(AbstractRemoteData, AbstractData)

  // The explicit reference if one is set, else the reference path declared for the object's
  // exact class (TW_REFERENCE_PATH), else empty.
  const std::string& reference() const;
  void setReference(std::string reference) { _reference = std::move(reference); }

  // Forward to the data provider, made on first use. Without a reference or a backend a warning
  // is logged and neither callback runs.
  void Save(CompleteCallback onComplete, FailedCallback onFailed);
  void Load(CompleteCallback onComplete, FailedCallback onFailed);

  // For providers: binds what a load delivered and keeps the binding's report (its lines
  // logged as usual) for whoever checks the load.
  void BindLoaded(const Snapshot& snapshot);
  // What binding the last load met, with JSON paths from this object's node.
  const BindingReport& loadReport() const { return loadReport_; }

 protected:
  AbstractRemoteData() = default;
  AbstractRemoteData(const AbstractRemoteData&) = default;
  AbstractRemoteData& operator=(const AbstractRemoteData&) = default;

  void CreateDataProvider();

  std::shared_ptr<IDataProvider> _dataProvider;
  // Kept for subclasses that hold on to what they last read.
  Snapshot _snapshot;
  mutable std::string _reference;
  BindingReport loadReport_;
};

}  // namespace tw::common
