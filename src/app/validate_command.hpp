// `tilewarden validate FILE`: checks a definitions database file and lists every data error.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace tw::app {

// Prints one line per problem ("path: message") to `out`; returns 0 when the file is clean, 1
// when it has problems, 2 when it cannot be read (the reason goes to `err`).
int RunValidate(const std::string& file, std::string_view documentId, std::ostream& out,
                std::ostream& err);

}  // namespace tw::app
