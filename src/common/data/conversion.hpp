// The general conversion of one snapshot value to a plain field type (numbers, bools, texts).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/data/value.hpp"

namespace tw::common {

// Each conversion returns false and sets `error` to a description of what was wrong when the
// value does not convert. Numbers are parsed and printed with "." as the decimal point, whatever
// the process locale.
bool ConvertToInt32(const Value& value, int32_t& out, std::string& error);
bool ConvertToInt64(const Value& value, int64_t& out, std::string& error);
bool ConvertToFloat(const Value& value, float& out, std::string& error);
bool ConvertToDouble(const Value& value, double& out, std::string& error);
bool ConvertToBool(const Value& value, bool& out, std::string& error);
bool ConvertToText(const Value& value, std::string& out, std::string& error);

// Rounds to the nearest whole number, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfToEven(double number);

// Text parsing as the conversions use it; both accept surrounding white space and a sign.
// Integers take digits only; decimals take digits with "," group separators in the whole part,
// a "." fraction and an exponent.
bool ParseInteger(std::string_view text, int64_t& out, std::string& error);
bool ParseDecimal(std::string_view text, double& out, std::string& error);

// The default text forms: shortest text that reads back to the same number.
std::string FormatNumber(double number);
std::string FormatNumber(float number);
inline std::string FormatBool(bool flag) { return flag ? "True" : "False"; }

// A short, readable form of a value for error descriptions ("std::string \"abc\"").
std::string DescribeValue(const Value& value);

}  // namespace tw::common
