// Where binding puts what it could not bind: problems with the JSON path where each lies, and
// the error lines the binding has always written to the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw::common {

struct BindingProblem {
  std::string path;  // JSON pointer from the bound object, e.g. "/Heroes/3/skill_id"
  std::string message;
  bool operator==(const BindingProblem&) const = default;
};

// Binding writes every problem here. By default the report also writes the binding's error
// lines to the log; a check that reads the problems itself binds with `Echo::Off`.
class BindingReport {
 public:
  enum class Echo { Log, Off };
  explicit BindingReport(Echo echo = Echo::Log) : echo_(echo) {}

  void Add(std::string path, std::string message);
  // The binding's error line for a problem, written to the log unless the echo is off.
  void Log(std::string_view line) const;

  const std::vector<BindingProblem>& problems() const { return problems_; }
  // Whether a problem from index `since` on lies at `path` or below it.
  bool HasProblemAtOrBelow(std::string_view path, size_t since = 0) const;

 private:
  Echo echo_;
  std::vector<BindingProblem> problems_;
};

// Where binding stands: the report, the JSON path of the value being bound and the kind of
// collection ("list", "dictionary") a failing element leaves unbound.
struct BindingSite {
  BindingReport& report;
  std::string path;
  std::string_view collection = "list";

  BindingSite At(std::string_view key) const;
  void Add(std::string message) const { report.Add(path, std::move(message)); }
};

// A key as one token of a JSON pointer ("~" and "/" escaped).
std::string JsonPointerToken(std::string_view key);

}  // namespace tw::common
