// Start-up of the definitions backend: dependency check, anonymous sign-in, database, in order.
#include "game/data/definitions_backend_manager.hpp"

#include "common/backend/abstract_remote_data.hpp"
#include "engine/log.hpp"
#include "engine/ref.hpp"
#include "engine/type_name.hpp"
#include "game/data/definitions_data_provider.hpp"
#include "platform/database/embedded_services.hpp"

namespace tw::game {

// Start-up runs as a chain: the dependency check leads to SignIn, SignIn to InitializeDatabase,
// and only that last step calls _onInitialized. A step that fails goes to Fail instead, and
// nothing after it runs. Cached providers are dropped first because each was constructed with the
// _database of an earlier run.
void DefinitionsBackendManager::InitializeInternal() {
  engine::log::Info("Initializing Definitions backend");
  _dataProviders.clear();
  if (!services_) {
    Fail("The definitions backend has no hosted services to read from.");
    return;
  }
  // The answer may arrive after this manager is gone, so the callback captures this handle and
  // tests it before touching any member.
  engine::Ref<DefinitionsBackendManager> self(this);
  services_->CheckAndFixDependencies([self](const platform::DependencyStatus& status) {
    if (!self) return;
    if (!status.available()) {
      self->Fail("Could not resolve all hosted service dependencies: " + status.Describe());
      return;
    }
    self->SignIn();
  });
}

void DefinitionsBackendManager::SignIn() {
  engine::log::Info("Creating User Anonymously: " + identifier());
  engine::Ref<DefinitionsBackendManager> self(this);
  services_->SignInAnonymously([self](const platform::SignInResult& result) {
    if (!self) return;
    switch (result.outcome) {
      case platform::SignInResult::Outcome::Cancelled:
        self->Fail("Anonymous sign-in was cancelled.");
        return;
      case platform::SignInResult::Outcome::Failed:
        self->Fail("Anonymous sign-in encountered an error: " + result.error);
        return;
      case platform::SignInResult::Outcome::SignedIn:
        // Stored before the database is opened, so User() is already filled when _onInitialized
        // runs.
        self->_user = result.user;
        engine::log::Info("User signed in successfully: {0} ({1})", result.user.displayName,
                          result.user.userId);
        self->InitializeDatabase();
        return;
    }
  });
}

void DefinitionsBackendManager::InitializeDatabase() {
  engine::log::Info("Initializing database");
  _database = services_->DefaultDatabase();
  // Set before _onInitialized, so the setting is in place before any load which that callback
  // starts.
  _database->SetPersistenceEnabled(false);
  if (_onInitialized) _onInitialized();
}

// Failures are logged and reported, so that start-up stops and the failure popup shows why.
void DefinitionsBackendManager::Fail(const std::string& error) {
  engine::log::Error(error);
  if (onFailed_) onFailed_(error);
}

std::optional<std::filesystem::path> DefinitionsBackendManager::DatabaseFile() const {
  // The cast yields null for services of another kind and for unset services_ alike, so both end
  // in nullopt.
  if (const auto* embedded = dynamic_cast<const platform::EmbeddedHostedServices*>(services_.get()))
    return embedded->databaseFile();
  return std::nullopt;
}

std::shared_ptr<common::IDataProvider> DefinitionsBackendManager::GetDataProvider(
    common::AbstractRemoteData& data) {
  std::string key = engine::TypeNameOf(data);
  // The first request for a type name inserts an empty pointer here, which the next line fills;
  // later objects of that type share the provider.
  auto& provider = _dataProviders[key];
  if (!provider) provider = std::make_shared<DefinitionsDataProvider>(_database);
  return provider;
}

}  // namespace tw::game
