// The general conversion table: whole numbers, fractions, texts and bools into field types.
#include "common/data/conversion.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "common/data/field_type.hpp"

namespace tw::common {
namespace {

// Turns a Value holding a whole number, fraction, text or bool into a plain field type, or refuses
// with a described reason. The numeric targets share two paths, one working in int64_t and one in
// double, and the narrower types go through the wider path before being narrowed. Text sources are
// trimmed and parsed here without the process locale. Refusals found by the conversions pass
// through one helper, which puts the described source value, the target type and any reason into
// the error text.
constexpr size_t kDescribedTextLength = 60;

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the caller's characters, so that text must outlive the result. Text of
// nothing but white space becomes empty, which the parsers report as "empty text".
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Changes ASCII letters only, so the comparison gives the same answer under any locale.
char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  return true;
}

// Whole numbers: plain integers and typed 32-bit integers.
std::optional<int64_t> WholeNumberOf(const Value& value) {
  if (value.IsInteger()) return value.AsInteger();
  if (const auto* typed = AsTyped<int32_t>(value)) return *typed;
  return std::nullopt;
}

// Numbers with a fraction: plain floating numbers and typed 32-bit floats.
std::optional<double> FractionalNumberOf(const Value& value) {
  if (value.IsFloat()) return value.AsFloat();
  if (const auto* typed = AsTyped<float>(value)) return static_cast<double>(*typed);
  return std::nullopt;
}

// Returns false in every case so that callers can describe the problem and leave in one statement.
// Text "abc" aimed at int32_t gives: Cannot convert std::string "abc" to int32_t: not a whole
// decimal number.
bool Fail(std::string& error, const Value& value, std::string_view target,
          std::string_view reason = {}) {
  error = fmt::format("Cannot convert {} to {}", DescribeValue(value), target);
  if (!reason.empty()) error += fmt::format(": {}", reason);
  return false;
}

// The shared part of both integer widths: each kind of source, then the range of the target.
bool ConvertToWhole(const Value& value, int64_t minimum, int64_t maximum, std::string_view target,
                    int64_t& out, std::string& error) {
  int64_t whole = 0;
  if (auto number = WholeNumberOf(value)) {
    whole = *number;
  } else if (auto fraction = FractionalNumberOf(value)) {
    // This must come before the range test: every comparison with NaN is false, so NaN would pass
    // that test and reach a cast with undefined behaviour.
    if (!std::isfinite(*fraction)) return Fail(error, value, target, "not a finite number");
    double rounded = RoundHalfToEven(*fraction);
    // 2^63 is exactly representable; anything at or beyond it cannot become an int64_t.
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0)
      return Fail(error, value, target, "out of range");
    whole = static_cast<int64_t>(rounded);
  } else if (value.IsText()) {
    // The parser's reason needs a string of its own, because Fail overwrites the error before it
    // reads the reason.
    std::string reason;
    if (!ParseInteger(value.AsText(), whole, reason)) return Fail(error, value, target, reason);
  } else if (value.IsBool()) {
    whole = value.AsBool() ? 1 : 0;
  } else {
    return Fail(error, value, target);
  }
  // Rounding has already happened, so it can decide the outcome: for int32_t, 2147483647.4 becomes
  // 2147483647 and fits, while 2147483647.5 becomes 2147483648 and is refused.
  if (whole < minimum || whole > maximum) return Fail(error, value, target, "out of range");
  // Written only once every check has passed, so a refused value leaves the caller's number as it
  // was.
  out = whole;
  return true;
}

bool ConvertToFraction(const Value& value, std::string_view target, double& out,
                       std::string& error) {
  if (auto whole = WholeNumberOf(value)) {
    // Whole numbers beyond 2^53 may lose their last digits without an error: 9007199254740993
    // becomes 9007199254740992.
    out = static_cast<double>(*whole);
  } else if (auto fraction = FractionalNumberOf(value)) {
    // NaN and the infinities are let through here, unlike in the whole number path.
    out = *fraction;
  } else if (value.IsText()) {
    std::string reason;
    if (!ParseDecimal(value.AsText(), out, reason)) return Fail(error, value, target, reason);
  } else if (value.IsBool()) {
    out = value.AsBool() ? 1.0 : 0.0;
  } else {
    return Fail(error, value, target);
  }
  return true;
}

}  // namespace

double RoundHalfToEven(double number) {
  // Rounding down with floor keeps the distance between 0 and 1 for negative numbers too. For
  // -2.5, below is -3 and the distance is 0.5; -3 is odd, so the result is -2.
  double below = std::floor(number);
  double distance = number - below;
  if (distance < 0.5) return below;
  if (distance > 0.5) return below + 1.0;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

bool ParseInteger(std::string_view text, int64_t& out, std::string& error) {
  std::string_view body = Trim(text);
  if (body.empty()) {
    error = "empty text";
    return false;
  }
  bool negative = body.front() == '-';
  // from_chars does not accept a leading plus, so it is dropped for good; a minus is put back
  // after the digit check. Only one sign is removed, so "+-5" fails that check.
  if (body.front() == '+' || negative) body.remove_prefix(1);
  // The second emptiness test catches a lone sign, since all_of is true for an empty range.
  if (body.empty() || !std::all_of(body.begin(), body.end(), IsDigit)) {
    error = "not a whole decimal number";
    return false;
  }
  // Parse with the sign attached so that the most negative value is in range.
  std::string digits = negative ? "-" + std::string(body) : std::string(body);
  auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  if (status == std::errc::result_out_of_range) {
    error = "out of range";
    return false;
  }
  if (status != std::errc() || end != digits.data() + digits.size()) {
    error = "not a whole decimal number";
    return false;
  }
  return true;
}

// Works in two steps: the layout is checked while the accepted characters are copied, then
// from_chars converts the copy. For example, " +1,234.5e+2 " is copied as "1234.5e2" and yields
// 123450.
bool ParseDecimal(std::string_view text, double& out, std::string& error) {
  std::string_view body = Trim(text);
  if (body.empty()) {
    error = "empty text";
    return false;
  }
  // Rebuild the number without group separators and "+" signs, checking the layout as we go:
  // [sign] digits-with-groups [. digits] [e [sign] digits].
  std::string clean;
  size_t i = 0;
  // Used for both the mantissa and the exponent; it moves past one sign at most and keeps only a
  // minus.
  auto sign = [&] {
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
      if (body[i] == '-') clean += '-';
      ++i;
    }
  };
  sign();
  size_t mantissaDigits = 0;
  // A misplaced comma, as in "1,,2", ends the loop with i still on it, so the final length check
  // refuses the text. Group lengths are not checked: "1,23" reads as 123.
  while (i < body.size() && (IsDigit(body[i]) || body[i] == ',')) {
    if (body[i] == ',') {
      // A group separator stands between two digits.
      if (i == 0 || !IsDigit(body[i - 1]) || i + 1 >= body.size() || !IsDigit(body[i + 1])) break;
    } else {
      clean += body[i];
      ++mantissaDigits;
    }
    ++i;
  }
  if (i < body.size() && body[i] == '.') {
    clean += body[i++];
    while (i < body.size() && IsDigit(body[i])) {
      clean += body[i++];
      ++mantissaDigits;
    }
  }
  // Digits on either side of the point are enough, so "5." and ".5" pass while "." does not.
  bool layoutOk = mantissaDigits > 0;
  if (layoutOk && i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    clean += body[i++];
    sign();
    size_t exponentDigits = 0;
    while (i < body.size() && IsDigit(body[i])) {
      clean += body[i++];
      ++exponentDigits;
    }
    layoutOk = exponentDigits > 0;
  }
  // Leftover characters refuse the whole text, as in "1.5x". Words such as "inf" and "nan", which
  // from_chars would accept, stop here because they have no mantissa digits.
  if (!layoutOk || i != body.size()) {
    error = "not a decimal number";
    return false;
  }
  auto [end, status] =
      std::from_chars(clean.data(), clean.data() + clean.size(), out, std::chars_format::general);
  if (status == std::errc::result_out_of_range) {
    error = "out of range";
    return false;
  }
  if (status != std::errc() || end != clean.data() + clean.size()) {
    error = "not a decimal number";
    return false;
  }
  return true;
}

std::string FormatNumber(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // Without a precision argument, to_chars writes the shortest form that reads back exactly. That
  // takes at most 24 characters for a double, so the buffer cannot run out and the status needs no
  // test.
  auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, end);
}

// Floats need their own overload: 0.1f prints as "0.1", but widened to double first it would print
// as "0.10000000149011612".
std::string FormatNumber(float number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, end);
}

std::string DescribeValue(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Text: {
      const std::string& text = value.AsText();
      if (text.size() <= kDescribedTextLength) return fmt::format("std::string \"{}\"", text);
      // The limit counts bytes, and the dots are added only when something was cut off.
      return fmt::format("std::string \"{}...\"", text.substr(0, kDescribedTextLength));
    }
    case Value::Kind::Integer:
      return fmt::format("int64_t {}", value.AsInteger());
    case Value::Kind::Float:
      return fmt::format("double {}", FormatNumber(value.AsFloat()));
    case Value::Kind::Bool:
      return fmt::format("bool {}", FormatBool(value.AsBool()));
    case Value::Kind::List:
      return fmt::format("{} of {} elements", value.TypeLabel(), value.AsList().size());
    case Value::Kind::Snapshot:
      return fmt::format("{} of {} keys", value.TypeLabel(), value.AsSnapshot().size());
    case Value::Kind::Typed:
      if (const auto* whole = AsTyped<int32_t>(value)) return fmt::format("int32_t {}", *whole);
      if (const auto* fraction = AsTyped<float>(value))
        return fmt::format("float {}", FormatNumber(*fraction));
      // Other typed values are described by their type name alone.
      return value.TypeLabel();
  }
  return value.TypeLabel();
}

bool ConvertToInt32(const Value& value, int32_t& out, std::string& error) {
  if (const auto* same = AsTyped<int32_t>(value)) {
    out = *same;
    return true;
  }
  int64_t whole = 0;
  if (!ConvertToWhole(value, std::numeric_limits<int32_t>::min(),
                      std::numeric_limits<int32_t>::max(), "int32_t", whole, error))
    return false;
  // The cast cannot lose anything, because ConvertToWhole has already held the number to the
  // int32_t limits.
  out = static_cast<int32_t>(whole);
  return true;
}

bool ConvertToInt64(const Value& value, int64_t& out, std::string& error) {
  return ConvertToWhole(value, std::numeric_limits<int64_t>::min(),
                        std::numeric_limits<int64_t>::max(), "int64_t", out, error);
}

bool ConvertToDouble(const Value& value, double& out, std::string& error) {
  return ConvertToFraction(value, "double", out, error);
}

bool ConvertToFloat(const Value& value, float& out, std::string& error) {
  // A value that is already a float is copied directly, without the trip through double.
  if (const auto* same = AsTyped<float>(value)) {
    out = *same;
    return true;
  }
  double number = 0;
  if (!ConvertToFraction(value, "float", number, error)) return false;
  // A finite number beyond the float range has no nearest float; refuse it rather than let it
  // turn into an infinity.
  if (std::isfinite(number) && std::fabs(number) > static_cast<double>(FLT_MAX))
    return Fail(error, value, "float", "out of range");
  // Rounds to a nearby float where needed; NaN and infinities carry over as they are.
  out = static_cast<float>(number);
  return true;
}

bool ConvertToBool(const Value& value, bool& out, std::string& error) {
  if (value.IsBool()) {
    out = value.AsBool();
  } else if (auto whole = WholeNumberOf(value)) {
    out = *whole != 0;
  } else if (auto fraction = FractionalNumberOf(value)) {
    // Any fraction other than zero counts as true, so 0.5 gives true, and so does NaN because it
    // compares unequal to zero.
    out = *fraction != 0.0;
  } else if (value.IsText()) {
    std::string_view text = Trim(value.AsText());
    // Only the two words are accepted, in any letter case and with white space around them. The
    // text "1" is refused although the number 1 converts.
    if (EqualsIgnoringCase(text, "true")) {
      out = true;
    } else if (EqualsIgnoringCase(text, "false")) {
      out = false;
    } else {
      return Fail(error, value, "bool", "expected \"True\" or \"False\"");
    }
  } else {
    return Fail(error, value, "bool");
  }
  return true;
}

bool ConvertToText(const Value& value, std::string& out, std::string& error) {
  if (value.IsText()) {
    // Text is copied exactly, without trimming.
    out = value.AsText();
  } else if (auto whole = WholeNumberOf(value)) {
    out = std::to_string(*whole);
  } else if (value.IsFloat()) {
    out = FormatNumber(value.AsFloat());
  } else if (const auto* fraction = AsTyped<float>(value)) {
    // Handled apart from double so that the float overload picks the digits; FractionalNumberOf
    // would widen the number first.
    out = FormatNumber(*fraction);
  } else if (value.IsBool()) {
    out = FormatBool(value.AsBool());
  } else {
    // Null, lists, snapshots and other typed values have no text form here and end as errors.
    return Fail(error, value, "std::string");
  }
  return true;
}

}  // namespace tw::common
