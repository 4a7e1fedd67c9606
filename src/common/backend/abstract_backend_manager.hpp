// The base of every backend: an extension that stores and fetches remote data objects and hands
// out the data providers they use.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/app/app_extension.hpp"
#include "common/backend/data_provider.hpp"

namespace tw::common {

class AbstractBackendManager : public AppExtension {
  TW_REGISTER_CLASS(AbstractBackendManager, AppExtension)

 public:
  // Keeps both callbacks, takes the device identifier from the platform, then starts the
  // backend's own initialisation.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // The provider one remote data object saves and loads through.
  virtual std::shared_ptr<IDataProvider> GetDataProvider(AbstractRemoteData& data) = 0;

  // The device's unique identifier, as the platform reports it.
  const std::string& identifier() const { return identifier_; }
  // When the backend signed in, for backends that record it (0 otherwise).
  double loginTime() const { return loginTime_; }

 protected:
  virtual void InitializeInternal() = 0;
  void setLoginTime(double time) { loginTime_ = time; }

  // Subclasses call exactly one of these when they are ready or have failed.
  std::function<void()> _onInitialized;
  std::function<void(const std::string&)> onFailed_;

 private:
  std::string identifier_;
  double loginTime_ = 0;
};

}  // namespace tw::common
