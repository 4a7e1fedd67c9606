// A regular expression compiled once and used to cut texts apart where it matches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::common {

// PCRE2 in UTF mode: a match never starts or ends inside a multibyte character, and bytes that
// are not valid UTF-8 are simply never matched (they stay inside the pieces) instead of failing
// the whole split. The backtracking of PCRE2 runs on the heap, so long lines cannot overflow the
// stack. Main thread only: the pattern is shared, its match data is made per call.
class SplitPattern {
 public:
  // Throws std::invalid_argument naming the pattern and PCRE2's reason when it does not compile.
  explicit SplitPattern(std::string_view pattern);
  ~SplitPattern();
  SplitPattern(const SplitPattern&) = delete;
  SplitPattern& operator=(const SplitPattern&) = delete;

  // The pieces between the matches, in order, empty ones included (n matches give n + 1 pieces);
  // the whole text as one piece when nothing matches. The pieces point into `text`. Throws
  // std::runtime_error when PCRE2 gives up on the text (one of its resource limits).
  std::vector<std::string_view> Split(std::string_view text) const;

  const std::string& pattern() const { return pattern_; }

 private:
  std::string pattern_;
  void* code_ = nullptr;  // pcre2_code_8, kept out of the header
};

}  // namespace tw::common
