// The sheet CSV rules, with both splitting expressions compiled once for the process.
#include "common/remote_config/sheet_csv_format.hpp"

#include <vector>

#include "common/remote_config/split_pattern.hpp"
#include "engine/log.hpp"

namespace tw::common {
namespace {

// Turns a sheet's CSV text into a snapshot of keys with a single value or a list. Parse first runs
// ReformatReturns over the whole text, which replaces newlines and commas inside quotes with
// marks, so the splitters cannot take them for separators. Only after splitting does
// DecodeSpecialChars restore them in each cell; decoding earlier would break cells apart.
const SplitPattern& CellSplitter() {
  static const SplitPattern pattern(SheetCsvFormat::kSplitPattern);
  return pattern;
}

const SplitPattern& RowSplitter() {
  static const SplitPattern pattern(SheetCsvFormat::kLineSplitPattern);
  return pattern;
}

// `from` must not be empty, or the search would never advance. Inserted text is not searched
// again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    result.append(text, start, at - start);
    result.append(to);
    start = at + from.size();
  }
  result.append(text, start, std::string::npos);
  text = std::move(result);
}

}  // namespace

std::string SheetCsvFormat::ReformatReturns(std::string_view text) {
  std::string paired(text);
  // Doubled quotes go first, so that each quote left opens or closes a quoted part. For example,
  // "a ""b"", c" becomes a 'b'<c> c.
  ReplaceAll(paired, "\"\"", "'");
  if (paired.find('"') == std::string::npos) return paired;
  std::string result;
  result.reserve(paired.size());
  bool insideQuotes = false;
  for (char c : paired) {
    if (c == '"') {
      insideQuotes = !insideQuotes;
    } else if (insideQuotes && c == '\n') {
      result += "<br>";
    } else if (insideQuotes && c == ',') {
      result += "<c>";
    } else {
      result += c;
    }
  }
  return result;
}

std::string SheetCsvFormat::DecodeSpecialChars(std::string_view cell) {
  while (!cell.empty() && cell.front() == kTrimChar) cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == kTrimChar) cell.remove_suffix(1);
  std::string decoded;
  decoded.reserve(cell.size());
  for (char c : cell)
    if (c != '\\') decoded += c;
  // Marks are decoded wherever they stand, so a cell in which someone typed <br> gets a newline
  // too.
  ReplaceAll(decoded, "<br>", "\n");
  ReplaceAll(decoded, "<c>", ",");
  return decoded;
}

Snapshot SheetCsvFormat::Parse(std::string_view text, bool forceLists) {
  // Rows and cells are views, so this text must outlive the loop.
  const std::string reformatted = ReformatReturns(text);
  Snapshot snapshot;
  size_t rowNumber = 0;
  for (std::string_view row : RowSplitter().Split(reformatted)) {
    // Counted before any skip, so the warning gives the row's position among all split rows.
    ++rowNumber;
    std::vector<std::string_view> cells;
    // Empty cells are dropped and later ones move up: a key, an empty cell and 5 count as two
    // cells, giving the single value 5.
    for (std::string_view cell : CellSplitter().Split(row))
      if (!cell.empty()) cells.push_back(cell);
    // A key without a value is skipped silently.
    if (cells.size() <= 1) continue;
    std::string key = DecodeSpecialChars(cells.front());
    if (key.empty()) {
      engine::log::Warning(
          "Sheet row {} skipped: its key cell holds only quotes and backslashes, so it is empty "
          "once decoded",
          rowNumber);
      continue;
    }
    // One value is stored plain; with forceLists it becomes a list of one.
    if (cells.size() == 2 && !forceLists) {
      snapshot.Set(std::move(key), Value(DecodeSpecialChars(cells[1])));
      continue;
    }
    Value::List values;
    values.reserve(cells.size() - 1);
    for (size_t i = 1; i < cells.size(); ++i) values.emplace_back(DecodeSpecialChars(cells[i]));
    snapshot.Set(std::move(key), Value(std::move(values)));
  }
  return snapshot;
}

}  // namespace tw::common
