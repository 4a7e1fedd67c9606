// The board facts `tilewarden validate --json` prints for content tools: every tile's role and
// road, each entrance's route and the route lengths once a card opens its exit.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace tw::game {
class DefinitionData;
}

namespace tw::app {

// The facts of gameplan `gameplanId`, searched with the battle's road search; none when the
// gameplan is missing or its cells are not all covered by known plan objects.
std::optional<nlohmann::ordered_json> BoardFacts(const game::DefinitionData& data,
                                                 int32_t gameplanId);

}  // namespace tw::app
