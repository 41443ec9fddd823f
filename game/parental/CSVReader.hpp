#pragma once
// Reads a comma-separated text table: the first line names the columns, each
// further line is a row of cells under those names, in the header's order.
//
//   for (const CsvRow& row : CSVReader::Read("TextsParental")) Use(row.Find("Code"));
//
// Lines end with CR LF, LF CR, LF or CR; a cell cannot span lines. A comma
// separates cells only outside double quotes. Every cell loses all its leading
// and trailing double quotes, then every backslash; a cell that reads as a
// whole number, or else as a decimal number, is kept as that number.
// Plain values; reading has no side effects besides the resource load.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/framework/OrderedMap.hpp"

namespace Supermarket_Game {

using CsvValue = std::variant<std::string, std::int32_t, float>;
using CsvRow = OrderedMap<std::string, CsvValue>;

class CSVReader {
 public:
  // The text resource `resource` (<assets>/resources/<resource>.csv or .txt);
  // empty when it cannot be read.
  static std::vector<CsvRow> Read(std::string_view resource);
  // The same rules on text already in memory.
  static std::vector<CsvRow> Parse(std::string_view text);

  // The pieces, for the table's checks and for tests.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  static std::vector<std::string_view> SplitCells(std::string_view line);
  static CsvValue Clean(std::string_view cell);
};

// The text of a cell as the table file had it once cleaned (numbers printed).
std::string CsvText(const CsvValue& value);
bool IsCsvText(const CsvValue& value);

}  // namespace Supermarket_Game
