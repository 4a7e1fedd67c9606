// The hosted services as the game uses them: a dependency check, anonymous sign-in and a JSON
// tree database that is read by node. Every result arrives through the main-thread queue.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/database/database_path.hpp"
#include "platform/database/hosted_types.hpp"

namespace tw::platform {

class HostedDatabase;

// A handle on one node. It keeps its database alive, so it may outlive the code that made it.
class DatabaseReference {
 public:
  DatabaseReference(std::shared_ptr<HostedDatabase> database, std::string path)
      : database_(std::move(database)), path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // Asks the database to keep this node current while the application runs.
  void KeepSynced(bool keep) const;

  // Reads the node's current value; `callback` runs at a later pump of the main-thread queue.
  // An invalid path fails there too.
  void GetValueOnce(ReadCallback callback) const;

 private:
  std::shared_ptr<HostedDatabase> database_;
  std::string path_;
};

class HostedDatabase : public std::enable_shared_from_this<HostedDatabase> {
 public:
  virtual ~HostedDatabase() = default;

  DatabaseReference GetReference(std::string path) {
    return DatabaseReference(shared_from_this(), std::move(path));
  }

  // Neither implementation keeps an offline copy between runs; asking for one is logged as a
  // warning and otherwise changes nothing.
  void SetPersistenceEnabled(bool enabled);
  bool persistenceEnabled() const { return false; }

  // Paths (normalised, "A/B") that a reference asked to keep synchronised.
  bool IsKeptSynced(std::string_view path) const;

 protected:
  friend class DatabaseReference;
  virtual void ReadOnce(const DatabasePath& path, ReadCallback callback) = 0;
  virtual void FailRead(std::string error, ReadCallback callback) = 0;

 private:
  std::set<std::string, std::less<>> keptSynced_;
};

class HostedServices {
 public:
  virtual ~HostedServices() = default;

  // Whether the services can work here; "available" lets start-up go on.
  virtual void CheckAndFixDependencies(DependencyCallback callback) = 0;

  // Signs in anonymously on the default authentication instance.
  virtual void SignInAnonymously(SignInCallback callback) = 0;

  // The signed-in user, once a sign-in succeeded.
  virtual std::optional<HostedUser> currentUser() const = 0;

  // The database every read goes to; the same instance on every call.
  virtual std::shared_ptr<HostedDatabase> DefaultDatabase() = 0;
};

}  // namespace tw::platform
