// The file check: reading the file, the configuration node, then the definitions validator.
#include "game/data/definitions_file_check.hpp"

#include <fmt/format.h>

#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "game/data/definition_data.hpp"
#include "platform/database/json_document.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tw::game {

using Json = nlohmann::ordered_json;

namespace {

// "1", "1.2.0": numbers joined by single dots.
bool IsDottedVersion(std::string_view text) {
  // Each round takes the text between two dots: "1.2.0" gives "1", "2" and "0", and the round
  // without a further dot returns true. An empty part fails, which rejects "", "1..2", ".1" and
  // "1.", where the last round starts at the end of the text.
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// The version check reads "Config" before the definitions load; without it start-up stops.
std::optional<DefinitionProblem> ConfigProblem(const Json& root) {
  // Reports at most one problem, the first of three in order: no node, no text version, version
  // not dotted. A later test relies on the earlier ones having passed.
  auto config = root.find("Config");
  if (config == root.end())
    return DefinitionProblem{"/Config",
                             "is missing: start-up stops with \"Document Config not found.\""};
  auto version = config->find("App_Version");
  // The object test comes first because only an object can have the key; a "Config" that is a list
  // or a number is reported as a missing version text.
  if (!config->is_object() || version == config->end() || !version->is_string())
    return DefinitionProblem{"/Config/App_Version",
                             "must be the dotted version text of the latest published build"};
  const std::string& text = version->get_ref<const std::string&>();
  if (!IsDottedVersion(text))
    return DefinitionProblem{"/Config/App_Version",
                             fmt::format("\"{}\" is not a dotted version such as \"1.2.0\": the "
                                         "version check never offers an update",
                                         text)};
  return std::nullopt;
}

}  // namespace

std::vector<DefinitionProblem> ValidateDatabase(const nlohmann::ordered_json& root,
                                                std::string_view documentId) {
  if (!root.is_object())
    return {
        {"", std::string("the database must be an object of nodes, found ") + root.type_name()}};
  std::vector<DefinitionProblem> problems;
  // A configuration problem does not end the check, so one run lists it together with the problems
  // of the definitions, always ahead of them.
  if (auto config = ConfigProblem(root)) problems.push_back(std::move(*config));
  auto node = root.find(std::string(documentId));
  if (node == root.end()) {
    problems.push_back({"", fmt::format("has no definitions node \"{}\"", documentId)});
    return problems;
  }
  std::vector<DefinitionProblem> definitions = ValidateDefinitionsNode(*node, documentId);
  problems.insert(problems.end(), std::make_move_iterator(definitions.begin()),
                  std::make_move_iterator(definitions.end()));
  return problems;
}

std::vector<DefinitionProblem> ValidateDefinitionsFile(const std::filesystem::path& file,
                                                       std::string_view documentId) {
  std::string text;
  try {
    text = platform::ReadWholeFile(file);
  } catch (const platform::StorageError& error) {
    return {{"", fmt::format("cannot read {}: {}", file.string(), error.what())}};
  }
  Json root;
  try {
    root = platform::ParseWholeJson(text);
  } catch (const platform::JsonTextError& error) {
    return {{"", fmt::format("{} is not valid JSON: {}", file.string(), error.what())}};
  }
  // The node `documentId` decides first: a root that has it is a whole database, and its paths
  // then start with that id.
  if (root.is_object() && root.contains(std::string(documentId)))
    return ValidateDatabase(root, documentId);
  if (root.is_object()) {
    // One known list name at the root is enough to take the file for a bare definitions node. Its
    // paths start at the list ("/Heroes/3"), with no document id, and no configuration is asked
    // for. A root that is not an object, or has none of these names, falls through to the last
    // problem.
    for (const common::FieldInfo* field : DefinitionData::TwAllFields())
      if (root.contains(field->name())) return ValidateDefinitions(root);
  }
  return {{"", fmt::format("{} holds neither a database with the definitions node \"{}\" nor a "
                           "definitions node",
                           file.string(), documentId)}};
}

}  // namespace tw::game
