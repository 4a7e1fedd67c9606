// `tilewarden sheet`: fetches one sheet of the spreadsheet service through the remote config and
// prints its snapshot as JSON.
#pragma once

#include <iosfwd>

#include "app/command_line.hpp"

namespace tw::app {

// Fetches the sheet through a GoogleSheetRemoteConfig in a world of its own, pumping the HTTP
// client frame by frame (no window), with the [services] time limits. Prints the snapshot to
// `out` as one JSON object on one line: keys in row order, values texts or arrays of texts,
// UTF-8 (bytes of a sheet that are not UTF-8 print as U+FFFD). Returns 0; 1 with the fetch's
// failure text on `err`; 2 for bad settings (the reason on `err`).
int RunSheet(const Options& options, const SheetRequest& request, std::ostream& out,
             std::ostream& err);

}  // namespace tw::app
