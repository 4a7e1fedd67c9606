// The data provider of the local backend: saves and loads through the backend that made it.
#pragma once

#include "common/app/injectable.hpp"
#include "common/backend/data_provider.hpp"
#include "engine/ref.hpp"

namespace tw::common {

class AppController;
class LocalBackendManager;

class LocalDataProvider : public Injectable<AppController>, public IDataProvider {
 public:
  explicit LocalDataProvider(LocalBackendManager& backend);

  // The backend that made this provider (null once it is destroyed). It is this one rather
  // than the host's first backend, which need not be the local one.
  LocalBackendManager* backend() const { return backend_.get(); }

  // Both report success once the backend has done its part; a store file that cannot be
  // written, or a backend that is gone, is reported through `onFailed`.
  void Save(AbstractRemoteData& data, CompleteCallback onComplete,
            FailedCallback onFailed) override;
  void Load(AbstractRemoteData& data, CompleteCallback onComplete,
            FailedCallback onFailed) override;

 private:
  engine::Ref<LocalBackendManager> backend_;
};

}  // namespace tw::common
