// The start-up check: the validator over the records as loaded and binding's report of the load,
// and the lists without which no battle can begin.
#include "game/data/definitions_start_up_check.hpp"

#include <fmt/format.h>

#include "common/data/binding_report.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_validator.hpp"

namespace tw::game {
namespace {

// How to see the problems again, each with its fix.
struct Hint {
  std::string perLine;  // short, after every problem
  std::string full;     // in the summary and the failure
};

Hint HintFor(const std::optional<std::filesystem::path>& databaseFile,
             const std::string& documentId) {
  if (databaseFile) {
    const std::string command = fmt::format("`tilewarden validate {}`", databaseFile->string());
    return {"see " + command, "run " + command + " to list them with their paths"};
  }
  return {"see `tilewarden validate FILE`",
          fmt::format("save the database to a FILE and run `tilewarden validate FILE` to list "
                      "them with their paths (these definitions came from the hosted database "
                      "over the network, node \"{}\")",
                      documentId)};
}

template <typename R>
void NoteLacking(const RecordList<R>& list, std::string_view name,
                 std::vector<std::string>& lacking) {
  if (!list)
    lacking.push_back(fmt::format("{} (left unbound)", name));
  else if (list->empty())
    lacking.push_back(fmt::format("{} (empty)", name));
}

// The lists a battle reads as it is built and played; the shop's and the other lists are not
// needed to play.
std::vector<std::string> ListsTheBattleLacks(const DefinitionData& data) {
  std::vector<std::string> lacking;
  NoteLacking(data.Gameplans, "Gameplans", lacking);
  NoteLacking(data.Plan_placements, "Plan_placements", lacking);
  NoteLacking(data.Plan_objects, "Plan_objects", lacking);
  NoteLacking(data.Stages, "Stages", lacking);
  NoteLacking(data.Waves, "Waves", lacking);
  NoteLacking(data.Enemies, "Enemies", lacking);
  NoteLacking(data.Heroes, "Heroes", lacking);
  NoteLacking(data.Level_functions, "Level_functions", lacking);
  return lacking;
}

}  // namespace

DefinitionsStartUpReport CheckDefinitionsAtStartUp(
    const DefinitionData& data, const std::string& documentId,
    const std::optional<std::filesystem::path>& databaseFile) {
  DefinitionsStartUpReport report;
  const Hint hint = HintFor(databaseFile, documentId);
  const std::string root = "/" + common::JsonPointerToken(documentId);
  const std::vector<DefinitionProblem> problems = CheckBoundDefinitions(data, data.loadReport());
  for (const DefinitionProblem& problem : problems)
    report.problemLines.push_back(
        fmt::format("{}; {}", ToString({root + problem.path, problem.message}), hint.perLine));
  if (!problems.empty())
    report.summary = fmt::format("The definitions have {} data error{}; {}", problems.size(),
                                 problems.size() == 1 ? "" : "s", hint.full);
  const std::vector<std::string> lacking = ListsTheBattleLacks(data);
  if (!lacking.empty())
    report.failure = fmt::format("The definitions lack what a battle needs: {}; {}",
                                 fmt::join(lacking, ", "), hint.full);
  return report;
}

}  // namespace tw::game
