// Fuzz target for the database's answer to a node read: any bytes as the body give the node
// (or its absence) or a failure that says why, and a node that was read is checked as the
// definitions the game would bind from it.
#include <nlohmann/json.hpp>

#include "fuzz_support.hpp"
#include "game/data/definitions_validator.hpp"
#include "platform/database/rest_answers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  tw::platform::HttpResponse response;
  response.status = 200;
  response.body = tw::fuzz::Text(data, size);
  auto result = tw::platform::InterpretNodeAnswer(response, "https://db.test/node.json");
  if (result.failed) {
    tw::fuzz::Check(!result.error.empty());
    return 0;
  }
  tw::fuzz::Check(result.snapshot.exists == !result.snapshot.value.is_null());
  if (result.snapshot.value.is_object()) {
    (void)tw::game::ValidateDefinitions(result.snapshot.value);
  }
  return 0;
}
