// The validate command over the definitions validator, and its JSON form for content tools.
#include "app/validate_command.hpp"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "app/board_facts.hpp"
#include "common/data/binding_report.hpp"
#include "common/data/json_value.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_file_check.hpp"
#include "platform/database/json_document.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tw::app {
namespace {

// The board every run plays.
constexpr int32_t kFactsGameplan = 1;

// The board facts and the balance curves of a clean database, in `report`; the board is null
// when it cannot be read off it.
void AddFactsOf(const nlohmann::ordered_json& root, std::string_view documentId, CurveRange curves,
                nlohmann::ordered_json& report) {
  report["board"] = nullptr;
  auto node = root.find(std::string(documentId));
  if (node == root.end()) return;
  game::DefinitionData data;
  common::BindingReport binding(common::BindingReport::Echo::Off);
  data.BindFromSnapshot(common::SnapshotFromJson(*node), binding);
  if (auto facts = BoardFacts(data, kFactsGameplan)) report["board"] = *std::move(facts);
  report["curves"] = BalanceCurves(data, curves);
}

}  // namespace

int RunValidate(const std::string& file, std::string_view documentId, std::ostream& out,
                std::ostream& err, bool json, CurveRange curves) {
  nlohmann::ordered_json root;
  try {
    root = platform::ParseWholeJson(platform::ReadWholeFile(file));
  } catch (const std::exception& e) {
    fmt::print(err, "tilewarden validate: cannot read {}: {}\n", file, e.what());
    return 2;
  }
  auto problems = game::ValidateDatabase(root, documentId);
  if (json) {
    nlohmann::ordered_json listed = nlohmann::ordered_json::array();
    for (const auto& problem : problems)
      listed.push_back({{"path", problem.path}, {"message", problem.message}});
    nlohmann::ordered_json report = {{"file", file}, {"problems", std::move(listed)}};
    // Only a clean database has a board the battle can build and curves worth reading.
    if (problems.empty())
      AddFactsOf(root, documentId, curves, report);
    else
      report["board"] = nullptr;
    fmt::print(out, "{}\n", report.dump());
    return problems.empty() ? 0 : 1;
  }
  for (const auto& problem : problems) fmt::print(out, "{}\n", game::ToString(problem));
  if (problems.empty()) {
    fmt::print(out, "{}: no problems found\n", file);
    return 0;
  }
  fmt::print(out, "{}: {} problem{} found\n", file, problems.size(),
             problems.size() == 1 ? "" : "s");
  return 1;
}

}  // namespace tw::app
