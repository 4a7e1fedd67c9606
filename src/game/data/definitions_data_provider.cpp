// Node reads: the node's children become a snapshot, bound into the data object.
#include "game/data/definitions_data_provider.hpp"

#include <stdexcept>

#include "common/app/app_controller.hpp"
#include "common/backend/abstract_remote_data.hpp"
#include "common/data/json_value.hpp"
#include "common/data/parsed_json_value.hpp"
#include "game/data/definitions_backend_manager.hpp"
#include "platform/database/node_snapshot.hpp"
#include "platform/database/parsed_node.hpp"

namespace tw::game {
namespace {

// The children of a node in the database's order; a node holding a single value has none.
common::Snapshot ChildrenOf(const nlohmann::ordered_json& node) {
  common::Snapshot snapshot;
  if (node.is_object()) return common::SnapshotFromJson(node);
  if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i)
      snapshot.Set(std::to_string(i), common::ValueFromJson(node[i]));
  }
  return snapshot;
}

// The same children from a node the database shared from its parsed document.
common::Snapshot ChildrenOf(const platform::ParsedNode& node) {
  common::Snapshot snapshot;
  if (node.element.is_object()) return common::SnapshotFromParsedJson(node.element);
  if (node.element.is_array()) {
    for (simdjson::dom::element element : simdjson::dom::array(node.element))
      snapshot.Set(std::to_string(snapshot.size()), common::ValueFromParsedJson(element));
  }
  return snapshot;
}

}  // namespace

DefinitionsBackendManager* DefinitionsDataProvider::Backend() const {
  auto* host = app();
  return host ? dynamic_cast<DefinitionsBackendManager*>(
                    host->GetExtension<common::AbstractBackendManager>())
              : nullptr;
}

void DefinitionsDataProvider::Save(common::AbstractRemoteData&, common::CompleteCallback,
                                   common::FailedCallback) {
  throw std::logic_error("Saving is not supported: the definitions database is read only.");
}

void DefinitionsDataProvider::Load(common::AbstractRemoteData& data,
                                   common::CompleteCallback onComplete,
                                   common::FailedCallback onFailed) {
  std::string path = data.reference();
  if (!_db) {
    if (onFailed) onFailed("The definitions database is not open.");
    return;
  }
  _db->GetReference(path).KeepSynced(true);
  // The read reports at a later frame: an object owned by a shared pointer is checked before it
  // is touched; one that is not must outlive the read.
  std::weak_ptr<common::AbstractRemoteData> weak = data.weak_from_this();
  bool shared = !weak.expired();
  common::AbstractRemoteData* target = &data;
  _db->GetReference(path).GetValueOnce([=](const platform::ReadResult& result) {
    auto keep = weak.lock();
    if (shared && !keep) return;
    if (result.failed) {
      if (onFailed) onFailed(result.error);
      return;
    }
    if (!result.snapshot.exists) {
      if (onFailed) onFailed("Document " + path + " not found.");
      return;
    }
    common::Snapshot snapshot;
    try {
      snapshot = result.snapshot.parsed ? ChildrenOf(*result.snapshot.parsed)
                                        : ChildrenOf(result.snapshot.value);
    } catch (const std::exception& e) {
      if (onFailed) onFailed("Document " + path + " cannot be read: " + e.what());
      return;
    }
    target->BindLoaded(snapshot);
    if (onComplete) onComplete();
  });
}

}  // namespace tw::game
