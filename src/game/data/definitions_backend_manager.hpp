// The backend of the definitions and the remote configuration: checks the hosted services, signs
// in anonymously, opens the database, and hands out one read-only provider per data type.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/backend/abstract_backend_manager.hpp"
#include "game/type_module.hpp"
#include "platform/database/hosted_services.hpp"

namespace tw::game {

class DefinitionsDataProvider;

class DefinitionsBackendManager : public common::AbstractBackendManager {
  TW_REGISTER_CLASS(DefinitionsBackendManager, common::AbstractBackendManager)

 public:
  // The hosted services are content: the application sets them before start-up.
  void SetServices(std::shared_ptr<platform::HostedServices> services) {
    services_ = std::move(services);
  }

  std::shared_ptr<common::IDataProvider> GetDataProvider(common::AbstractRemoteData& data) override;

  // The embedded database's file the definitions are read from; empty when they come from a
  // database elsewhere (over the network). Messages name it so that it can be checked.
  std::optional<std::filesystem::path> DatabaseFile() const;

  // The signed-in user; empty before sign-in.
  const std::optional<platform::HostedUser>& User() const { return _user; }

 protected:
  void InitializeInternal() override;

 private:
  void SignIn();
  void InitializeDatabase();
  void Fail(const std::string& error);

  std::optional<platform::HostedUser> _user;
  std::shared_ptr<platform::HostedDatabase> _database;
  std::map<std::string, std::shared_ptr<DefinitionsDataProvider>> _dataProviders;
  std::shared_ptr<platform::HostedServices> services_;
};

}  // namespace tw::game
