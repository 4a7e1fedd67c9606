// What both database implementations share: references, path checks and the sync list.
#include "platform/database/hosted_services.hpp"

#include "engine/log.hpp"

namespace tw::platform {

// Checks a reference's path text before the database sees it, and records which nodes to keep in
// sync under their normalised text, so that adding, removing and looking up agree on one spelling.
void DatabaseReference::KeepSynced(bool keep) const {
  auto parsed = ParseDatabasePath(path_);
  if (!parsed.path) {
    engine::log::Warning("{}; it cannot be kept synchronised", parsed.error);
    return;
  }
  std::string key = parsed.path->Text();
  if (keep) {
    // A set holds a path once, so a single KeepSynced(false) undoes any number of earlier
    // KeepSynced(true) calls.
    database_->keptSynced_.insert(std::move(key));
  } else if (auto it = database_->keptSynced_.find(key); it != database_->keptSynced_.end()) {
    database_->keptSynced_.erase(it);
  }
}

void DatabaseReference::GetValueOnce(ReadCallback callback) const {
  auto parsed = ParseDatabasePath(path_);
  // Going through the database reports a bad path by callback, as a failed read would be.
  if (!parsed.path) return database_->FailRead(std::move(parsed.error), std::move(callback));
  database_->ReadOnce(*parsed.path, std::move(callback));
}

void HostedDatabase::SetPersistenceEnabled(bool enabled) {
  if (enabled) {
    engine::log::Warning("The database keeps no offline copy; reads always go to the source");
  }
}

bool HostedDatabase::IsKeptSynced(std::string_view path) const {
  auto parsed = ParseDatabasePath(path);
  return parsed.path && keptSynced_.contains(parsed.path->Text());
}

}  // namespace tw::platform
