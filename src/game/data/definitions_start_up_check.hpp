// The check of freshly loaded definitions at start-up: every data error the validate command
// would list, as log lines that say where to look, and whether a battle can be played at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw::game {

class DefinitionData;

struct DefinitionsStartUpReport {
  // One line per problem: "<JSON path>: <message>; <hint>".
  std::vector<std::string> problemLines;
  // How many problems and how to list them again; empty when there is none.
  std::string summary;
  // Set when a list the battle needs is unbound or empty: start-up cannot go on.
  std::optional<std::string> failure;
};

// `data` as its load bound it (its `loadReport` is binding's account); paths start at the
// database's root ("/<documentId>/Heroes/3"), as `tilewarden validate` prints them for the file.
// `databaseFile` names the file they came from; without it the hint says FILE and that the data
// came from a database elsewhere.
DefinitionsStartUpReport CheckDefinitionsAtStartUp(
    const DefinitionData& data, const std::string& documentId,
    const std::optional<std::filesystem::path>& databaseFile);

}  // namespace tw::game
