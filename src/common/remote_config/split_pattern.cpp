// PCRE2 behind SplitPattern: compile (and JIT when the platform has it) once, split per call.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "common/remote_config/split_pattern.hpp"

#include <fmt/format.h>
#include <pcre2.h>

#include <memory>
#include <stdexcept>

namespace tw::common {
namespace {

// Turns a PCRE2 status number into readable text for the exceptions thrown below.
std::string Pcre2ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  // A negative length means the buffer holds no complete message, so the bare number is reported
  // instead.
  if (length < 0) return fmt::format("PCRE2 error {}", code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

pcre2_code* Code(void* code) { return static_cast<pcre2_code*>(code); }

struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

}  // namespace

SplitPattern::SplitPattern(std::string_view pattern) : pattern_(pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // Compiles the member copy with an explicit length, so the caller's view may end anywhere and
  // needs no terminator.
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                                   PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
  if (code == nullptr) {
    throw std::invalid_argument(fmt::format("The pattern \"{}\" does not compile at offset {}: {}",
                                            pattern_, offset, Pcre2ErrorText(error)));
  }
  // A build without the JIT matches with the interpreter, which gives the same results.
  (void)pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  code_ = code;
}

// Copying is deleted, so the compiled pattern has one owner and is freed once.
SplitPattern::~SplitPattern() { pcre2_code_free(Code(code_)); }

std::vector<std::string_view> SplitPattern::Split(std::string_view text) const {
  // The unique_ptr frees the match data on every way out, including the throw inside the loop.
  std::unique_ptr<pcre2_match_data, MatchDataFree> match(
      pcre2_match_data_create_from_pattern(Code(code_), nullptr));
  if (!match) throw std::runtime_error("PCRE2 could not allocate its match data");
  std::vector<std::string_view> pieces;
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  size_t pieceStart = 0;
  size_t searchFrom = 0;
  // The end position itself is searched too, since a pattern may match emptily there; the step
  // past it then ends the loop.
  while (searchFrom <= text.size()) {
    int found = pcre2_match(Code(code_), subject, text.size(), searchFrom, 0, match.get(), nullptr);
    if (found == PCRE2_ERROR_NOMATCH) break;
    if (found < 0) {
      throw std::runtime_error(
          fmt::format("Splitting with \"{}\" failed: {}", pattern_, Pcre2ErrorText(found)));
    }
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(match.get());
    size_t begin = bounds[0];
    size_t end = bounds[1];
    // pieceStart stays put here, so the character stepped over remains part of the next piece.
    if (end == begin) {
      // An empty match cuts nothing; step over one character so the search moves on.
      searchFrom = begin + 1;
      // Bytes of the form 10xxxxxx continue a UTF-8 character: for C3 A9 at 0, the search resumes
      // at 2, not 1.
      while (searchFrom < text.size() &&
             (static_cast<unsigned char>(text[searchFrom]) & 0xC0) == 0x80)
        ++searchFrom;
      continue;
    }
    // With the pattern "," the text "a,b," gives "a" and "b" here, and the empty rest after the
    // last comma is added below the loop.
    pieces.push_back(text.substr(pieceStart, begin - pieceStart));
    pieceStart = end;
    searchFrom = end;
  }
  pieces.push_back(text.substr(pieceStart));
  return pieces;
}

}  // namespace tw::common
