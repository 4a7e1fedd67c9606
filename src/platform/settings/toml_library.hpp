// The TOML library as every file here includes it. Its internal assertions stay off in every
// build, as in the package's own compiled library: in a debug build they abort on some malformed
// documents (a table header such as "[{") that the parser otherwise reports as errors.
#pragma once

#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/toml.h>
