// Saving and loading through the local backend.
#include "common/backend/local_data_provider.hpp"

#include <exception>

#include "common/backend/abstract_remote_data.hpp"
#include "common/backend/local_backend_manager.hpp"
#include "engine/log.hpp"

namespace tw::common {
namespace {

// Logs the failure even when the caller passed no callback, so an empty onFailed loses the notice
// but not the log line.
void Report(const std::string& error, const FailedCallback& onFailed) {
  engine::log::Error(error);
  if (onFailed) onFailed(error);
}

}  // namespace

LocalDataProvider::LocalDataProvider(LocalBackendManager& backend) : backend_(&backend) {}

void LocalDataProvider::Save(AbstractRemoteData& data, CompleteCallback onComplete,
                             FailedCallback onFailed) {
  LocalBackendManager* local = backend();
  if (local == nullptr) return Report("The local backend is gone; nothing was saved", onFailed);
  try {
    // A throw here means the file was not written, yet the entry stays in the backend's memory, so
    // a later save writes it too.
    local->Save(data);
  } catch (const std::exception& error) {
    return Report(std::string("Local save failed: ") + error.what(), onFailed);
  }
  // Called outside the try block, so an exception thrown by the callback is not reported as a
  // failed save.
  if (onComplete) onComplete();
}

void LocalDataProvider::Load(AbstractRemoteData& data, CompleteCallback onComplete,
                             FailedCallback onFailed) {
  LocalBackendManager* local = backend();
  if (local == nullptr) return Report("The local backend is gone; nothing was loaded", onFailed);
  // A reference the store lacks is only logged, so onComplete does not prove that data was filled.
  local->Load(data);
  if (onComplete) onComplete();
}

}  // namespace tw::common
