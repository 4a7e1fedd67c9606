// The CSV rules of a spreadsheet sheet exported as text: quoted cells, hidden line breaks and
// commas, and the rows that become snapshot entries.
#pragma once

#include <string>
#include <string_view>

#include "common/data/value.hpp"

namespace tw::common {

class SheetCsvFormat {
 public:
  // A comma followed by an even number of double quotes up to the end of the line.
  static constexpr std::string_view kSplitPattern = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";
  // CR LF, LF CR, LF or CR, tried in this order.
  static constexpr std::string_view kLineSplitPattern = "\\r\\n|\\n\\r|\\n|\\r";
  static constexpr char kTrimChar = '"';

  // Two adjacent double quotes become one apostrophe; then, when quotes are left, every quote is
  // dropped and, between an opening and a closing one, a line feed becomes "<br>" and a comma
  // "<c>" (a carriage return stays as it is).
  static std::string ReformatReturns(std::string_view text);

  // One cell: leading and trailing double quotes removed, every backslash deleted, "<br>" made
  // a line feed and "<c>" a comma, in this order.
  static std::string DecodeSpecialChars(std::string_view cell);

  // Every row with at least two non-empty cells gives one entry, the first one too (there is no
  // header row): key = the first cell; value = the second cell as text when the row has exactly
  // two and `forceLists` is false, otherwise a list of the texts of all cells after the first.
  // Empty cells are dropped before counting. A key that occurs again replaces the earlier value
  // and keeps the place of its first row. A row whose key cell is empty once decoded (only
  // quotes and backslashes) is skipped with a warning, since nothing could be bound from it.
  // Throws std::runtime_error only if the expression engine gives up on a line.
  static Snapshot Parse(std::string_view text, bool forceLists);
};

}  // namespace tw::common
