// `tilewarden validate FILE`: checks a definitions database file and lists every data error.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/balance_curves.hpp"

namespace tw::app {

// Prints one line per problem ("path: message") to `out`; returns 0 when the file is clean, 1
// when it has problems, 2 when it cannot be read (the reason goes to `err`). With `json`, prints
// one JSON object instead: {"file", "problems": [{"path", "message"}...], "board": the facts of
// gameplan 1 (see board_facts.hpp), or null unless the file is clean}.
// `curves` says which stage indexes and progress the JSON form's balance curves cover.
int RunValidate(const std::string& file, std::string_view documentId, std::ostream& out,
                std::ostream& err, bool json = false, CurveRange curves = {});

}  // namespace tw::app
