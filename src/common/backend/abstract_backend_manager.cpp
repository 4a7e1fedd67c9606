// The start-up contract shared by every backend.
#include "common/backend/abstract_backend_manager.hpp"

#include "engine/application.hpp"

namespace tw::common {

// Stores the callbacks and device identifier before the backend's own start-up, because an
// InitializeInternal such as LocalBackendManager's reports through _onInitialized before it
// returns.
void AbstractBackendManager::Initialize(std::function<void()> onComplete,
                                        std::function<void(const std::string&)> onFailed) {
  _onInitialized = std::move(onComplete);
  onFailed_ = std::move(onFailed);
  identifier_ = engine::Application::DeviceIdentifier();
  InitializeInternal();
}

}  // namespace tw::common
