// Readable texts for the hosted services' results.
#include "platform/database/hosted_types.hpp"

namespace tw::platform {

// Turns a dependency state into a word, and a status into that word plus its detail, if it has
// one.
std::string_view DependencyStateName(DependencyState state) {
  switch (state) {
    case DependencyState::Available:
      return "available";
    case DependencyState::Missing:
      return "missing";
    case DependencyState::Unreadable:
      return "unreadable";
    case DependencyState::Invalid:
      return "invalid";
    case DependencyState::Misconfigured:
      return "misconfigured";
  }
  // Reached only by a number outside the enumeration, since each listed state returns above.
  return "unknown";
}

std::string DependencyStatus::Describe() const {
  std::string text(DependencyStateName(state));
  if (!detail.empty()) text += ": " + detail;
  return text;
}

}  // namespace tw::platform
