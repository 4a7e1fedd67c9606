// Checks definitions before they ship or as they load: every binding error and every broken
// reference between records, each with the JSON path where it lies.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tw::common {
class BindingReport;
}

namespace tw::game {

class DefinitionData;

struct DefinitionProblem {
  std::string path;  // JSON pointer into the checked node, e.g. "/Heroes/3/skill_id"
  std::string message;
  bool operator==(const DefinitionProblem&) const = default;
};

// "path: message", the form the validate command prints.
std::string ToString(const DefinitionProblem& problem);

// Problems of definitions already bound: `report` is what binding met (paths from the
// definitions node), followed by the rules binding does not have, over the bound records.
std::vector<DefinitionProblem> CheckBoundDefinitions(const DefinitionData& data,
                                                     const common::BindingReport& report);

// Problems of a definitions node (the object that holds "Gameplans", "Plan_placements", ...),
// in document order of the lists; empty when the node is sound. Binds the node as the game
// does, with a report that writes nothing to the log.
std::vector<DefinitionProblem> ValidateDefinitions(const nlohmann::ordered_json& definitions);

// Problems of the definitions node that is the database root's child `documentId`, with paths
// from the root ("/<documentId>/Heroes/3/skill_id").
std::vector<DefinitionProblem> ValidateDefinitionsNode(const nlohmann::ordered_json& definitions,
                                                       std::string_view documentId);

}  // namespace tw::game
