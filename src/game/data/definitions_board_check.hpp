// The boards of the definitions: each gameplan's size, the placements that cover its cells, and
// the routes on every board that is complete.
#pragma once

#include <vector>

#include "game/data/definitions_validator.hpp"

namespace tw::game {

class DefinitionData;

// Problems of the gameplans and their placements, with paths from the definitions node.
std::vector<DefinitionProblem> CheckDefinitionBoards(const DefinitionData& data);

}  // namespace tw::game
