// Walking UTF-8 text: well-formed sequences of every length, and malformed ones read as one
// replacement character per bad byte.
#include "engine/render/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw::engine {
namespace {

// Decodes whole strings and compares the code points with a table. NextCodePoint moves the
// position itself, which is why Decode's loop has no increment; it must advance by at least one
// byte even on bad input, or the loop would not end.
std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> codes;
  for (size_t at = 0; at < text.size();) codes.push_back(NextCodePoint(text, at));
  return codes;
}

TEST(Utf8, CodePointsOfEveryLengthAndMalformedBytes) {
  constexpr char32_t R = kReplacementCharacter;
  struct Case {
    const char* what;
    std::string text;
    std::vector<char32_t> codes;
  };
  // Some literals are split because a hex escape swallows following hex digits: "\x80a" would be
  // one escape. The surrogate and the value past 0x10FFFF have well-formed bit patterns, so only
  // range checks reject them.
  const Case cases[] = {
      {"ascii", "Ab1", {'A', 'b', '1'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x80\xA6", {0x2026}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"mixed", "x\xC3\x97y", {'x', 0xD7, 'y'}},
      {"a lone continuation byte",
       "\x80"
       "a",
       {R, 'a'}},
      {"cut short at the end", "a\xE2\x80", {'a', R, R}},
      {"cut short before ascii",
       "\xC3"
       "a",
       {R, 'a'}},
      {"overlong", "\xC0\xAF", {R, R}},
      {"a surrogate", "\xED\xA0\x80", {R, R, R}},
      {"beyond the last code point", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"an invalid lead byte",
       "\xFF"
       "b",
       {R, 'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.codes) << c.what;
}

}  // namespace
}  // namespace tw::engine
