// What a read of the hosted database reports: one node's JSON as the database holds it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/database/hosted_types.hpp"

namespace tw::platform {

// One node as the database holds it. Object children keep the database's order.
struct NodeSnapshot {
  bool exists = false;
  nlohmann::ordered_json value;  // null when the node does not exist
};

struct ReadResult {
  bool failed = false;
  std::string error;  // when failed
  NodeSnapshot snapshot;

  static ReadResult Read(NodeSnapshot snapshot) { return {false, {}, std::move(snapshot)}; }
  static ReadResult Failed(std::string error) { return {true, std::move(error), {}}; }
};

}  // namespace tw::platform
