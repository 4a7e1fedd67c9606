// Walking UTF-8 text one code point at a time, without allocating.
#pragma once

#include <cstddef>
#include <string_view>

namespace tw::engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `at`, moving `at` past it; a malformed sequence reads as one
// replacement character and `at` moves past its first byte only, so the walk resynchronises on
// the next lead byte. `at` must be inside the text.
constexpr char32_t NextCodePoint(std::string_view text, size_t& at) {
  auto lead = static_cast<unsigned char>(text[at]);
  size_t start = at++;
  if (lead < 0x80) return lead;
  size_t extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  if (extra == 0 || start + extra >= text.size()) return kReplacementCharacter;
  char32_t code = lead & (0x3Fu >> extra);
  for (size_t i = 1; i <= extra; ++i) {
    auto next = static_cast<unsigned char>(text[start + i]);
    if ((next & 0xC0) != 0x80) return kReplacementCharacter;
    code = (code << 6) | (next & 0x3Fu);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
  if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return kReplacementCharacter;
  at = start + extra + 1;
  return code;
}

}  // namespace tw::engine
