// Hosted services that need no network: the database is a JSON file whose root children are the
// nodes, and sign-in gives a local anonymous user named after the device.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/database/hosted_services.hpp"
#include "platform/dispatch/main_thread_queue.hpp"

namespace tw::platform {

class EmbeddedHostedServices : public HostedServices {
 public:
  static constexpr std::string_view kLocalDisplayName = "Guest";

  // The file is read and parsed once, on first use (dependency check or first read).
  // Completions arrive through `queue`, the world's.
  EmbeddedHostedServices(std::filesystem::path databaseFile, std::string deviceIdentifier,
                         MainThreadQueue& queue);
  ~EmbeddedHostedServices() override;

  void CheckAndFixDependencies(DependencyCallback callback) override;
  void SignInAnonymously(SignInCallback callback) override;
  std::optional<HostedUser> currentUser() const override;
  std::shared_ptr<HostedDatabase> DefaultDatabase() override { return database_; }

  const std::filesystem::path& databaseFile() const;

 private:
  struct Store;
  class Database;
  std::shared_ptr<Store> store_;
  std::shared_ptr<HostedDatabase> database_;
};

}  // namespace tw::platform
