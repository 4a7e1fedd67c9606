// The binding report: problems kept in order, error lines echoed to the log.
#include "common/data/binding_report.hpp"

#include "engine/log.hpp"

namespace tw::common {

void BindingReport::Add(std::string path, std::string message) {
  problems_.push_back({std::move(path), std::move(message)});
}

void BindingReport::Log(std::string_view line) const {
  if (echo_ == Echo::Log) engine::log::Error("{}", line);
}

bool BindingReport::HasProblemAtOrBelow(std::string_view path, size_t since) const {
  for (size_t i = since; i < problems_.size(); ++i) {
    const std::string_view at = problems_[i].path;
    if (at == path || (at.starts_with(path) && at.size() > path.size() && at[path.size()] == '/'))
      return true;
  }
  return false;
}

BindingSite BindingSite::At(std::string_view key) const {
  return {report, path + "/" + JsonPointerToken(key), collection};
}

std::string JsonPointerToken(std::string_view key) {
  std::string token;
  for (char c : key) {
    if (c == '~')
      token += "~0";
    else if (c == '/')
      token += "~1";
    else
      token += c;
  }
  return token;
}

}  // namespace tw::common
