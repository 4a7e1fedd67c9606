// The validate command over the definitions validator.
#include "app/validate_command.hpp"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "game/data/definitions_validator.hpp"
#include "platform/database/json_document.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tw::app {

int RunValidate(const std::string& file, std::string_view documentId, std::ostream& out,
                std::ostream& err) {
  nlohmann::ordered_json root;
  try {
    root = platform::ParseWholeJson(platform::ReadWholeFile(file));
  } catch (const std::exception& e) {
    fmt::print(err, "tilewarden validate: cannot read {}: {}\n", file, e.what());
    return 2;
  }
  auto problems = game::ValidateDatabase(root, documentId);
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
