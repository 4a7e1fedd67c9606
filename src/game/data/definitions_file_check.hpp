// Checks a definitions file or a whole database before it ships: the configuration the version
// check reads, then the definitions node, each problem with its path from the file's root.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "game/data/definitions_validator.hpp"

namespace tw::game {

// Problems of a whole database file: the definitions node is the root's child `documentId`, and
// paths start at the root ("/<documentId>/Heroes/3/skill_id").
std::vector<DefinitionProblem> ValidateDatabase(const nlohmann::ordered_json& root,
                                                std::string_view documentId);

// Problems of a file that holds either a whole database (with the node `documentId`) or a bare
// definitions node; a file that cannot be read or is not JSON is one problem at the root.
std::vector<DefinitionProblem> ValidateDefinitionsFile(const std::filesystem::path& file,
                                                       std::string_view documentId);

}  // namespace tw::game
