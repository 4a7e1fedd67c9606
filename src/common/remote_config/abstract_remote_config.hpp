// The general part of a remote config: an extension that fetches key-value configuration at
// start-up as a snapshot and binds a data object from it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/app/app_extension.hpp"
#include "common/data/abstract_data.hpp"
#include "common/data/value.hpp"

namespace tw::common {

class AbstractRemoteConfig : public AppExtension {
  TW_REGISTER_CLASS(AbstractRemoteConfig, AppExtension)

 public:
  // Setting: the full registered name of a data class ("tw::game::SomeConfigData"); when set and
  // no data object was given, Initialize creates one. A name that is no creatable data class is
  // logged as an error and the fetch goes on without a data object.
  std::string _dataType;
  // Setting: bind `data` as soon as a fetch completes.
  bool autoBindOnFetch = true;

  // The data object bound from the fetched snapshot; none until created or given.
  const std::shared_ptr<AbstractData>& data() const { return data_; }
  // The last fetched snapshot; none before the first successful fetch, and a failed fetch leaves
  // it as it was.
  const std::optional<Snapshot>& snapshot() const { return snapshot_; }

  // Creates the data object from `_dataType` when needed, then fetches.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // Keeps `data`; when a snapshot has been fetched already, binds it from that at once.
  void BindData(std::shared_ptr<AbstractData> data);

  // Fetches the configuration; calls exactly one of the callbacks exactly once, on the main
  // thread.
  virtual void Fetch(std::function<void()> onComplete,
                     std::function<void(const std::string&)> onFailed) = 0;

 protected:
  // For subclasses once a fetch has produced its snapshot: keeps it and binds `data` from it
  // when there is one and `autoBindOnFetch` is set.
  void StoreSnapshot(Snapshot snapshot);

 private:
  void CreateDataFromType();

  std::shared_ptr<AbstractData> data_;
  std::optional<Snapshot> snapshot_;
};

}  // namespace tw::common
