// Reads one data object's node of the hosted database and binds it into the object; read only.
#pragma once

#include <memory>
#include <utility>

#include "common/app/injectable.hpp"
#include "common/backend/data_provider.hpp"
#include "platform/database/hosted_services.hpp"

namespace tw::common {
class AppController;
}

namespace tw::game {

class DefinitionsBackendManager;

// Made by its backend as a shared object, so that a read answering late finds it gone.
class DefinitionsDataProvider : public common::Injectable<common::AppController>,
                                public common::IDataProvider,
                                public std::enable_shared_from_this<DefinitionsDataProvider> {
 public:
  explicit DefinitionsDataProvider(std::shared_ptr<platform::HostedDatabase> database)
      : _db(std::move(database)) {}

  // Definitions are never written: throws std::logic_error.
  void Save(common::AbstractRemoteData& data, common::CompleteCallback onComplete,
            common::FailedCallback onFailed) override;
  // Binds the node's children into `data`, keeping the binding's report with it (`loadReport`);
  // a missing node fails with "Document <path> not found.".
  void Load(common::AbstractRemoteData& data, common::CompleteCallback onComplete,
            common::FailedCallback onFailed) override;

  DefinitionsBackendManager* Backend() const;

 private:
  std::shared_ptr<platform::HostedDatabase> _db;
};

}  // namespace tw::game
