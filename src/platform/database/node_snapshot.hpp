// What a read of the hosted database reports: one node's JSON as the database holds it.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/database/hosted_types.hpp"

namespace tw::platform {

// Defined in parsed_node.hpp; only readers that convert parsed nodes need it.
struct ParsedNode;

// One node as the database holds it. Object children keep the database's order. The embedded
// database hands out its parsed node shared (`parsed`, `value` then null) rather than copying it
// into `value`; `Json` gives the node's JSON either way.
struct NodeSnapshot {
  bool exists = false;
  nlohmann::ordered_json value;  // null when the node does not exist or is held in `parsed`
  std::shared_ptr<const ParsedNode> parsed;

  nlohmann::ordered_json Json() const;
};

struct ReadResult {
  bool failed = false;
  std::string error;  // when failed
  NodeSnapshot snapshot;

  static ReadResult Read(NodeSnapshot snapshot) { return {false, {}, std::move(snapshot)}; }
  static ReadResult Failed(std::string error) { return {true, std::move(error), {}}; }
};

}  // namespace tw::platform
