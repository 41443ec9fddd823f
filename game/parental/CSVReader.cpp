/*
 * Turns CSV text into rows keyed by the header's names, with each cell stored as an integer, a
 * float or text. Read loads a resource and hands it to Parse, which splits lines, then cells, and
 * lets Clean choose each type. The split pieces are views into the source text, which must outlive
 * them, while the finished rows own their strings.
 */
#include "game/parental/CSVReader.hpp"

#include <cerrno>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>
#include <optional>

#include "engine/resources/Resources.hpp"

namespace Supermarket_Game {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Gives 0 when `at` is at or past the end, so callers need no bounds check first.
std::size_t Digits(std::string_view s, std::size_t at) {
  std::size_t n = 0;
  while (at + n < s.size() && s[at + n] >= '0' && s[at + n] <= '9') ++n;
  return n;
}

// An optional sign and digits only, within the range of a 32-bit integer.
std::optional<std::int32_t> WholeNumber(std::string_view s) {
  s = TrimBlanks(s);
  std::size_t at = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  // The digits must run to the very end: "+12" passes, "12a" and a lone "-" do not.
  if (Digits(s, at) == 0 || at + Digits(s, at) != s.size()) return std::nullopt;
  const std::string text(s);
  // strtoll sets errno only on failure, so an old ERANGE left in it would reject a good number.
  errno = 0;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  // A number too large for 32 bits is not lost: Clean tries it as a decimal next, so 3000000000
  // becomes a float.
  if (errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(v);
}

// Sign, digits with at most one point (digits on at least one side), and an
// optional exponent. Words such as "nan" or "inf" stay text.
std::optional<float> DecimalNumber(std::string_view s) {
  s = TrimBlanks(s);
  std::size_t at = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  const std::size_t whole = Digits(s, at);
  at += whole;
  std::size_t fraction = 0;
  if (at < s.size() && s[at] == '.') {
    fraction = Digits(s, at + 1);
    at += 1 + fraction;
  }
  // Accepts "5." and ".5" but not a lone point.
  if (whole + fraction == 0) return std::nullopt;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    std::size_t e = at + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    const std::size_t exponent = Digits(s, e);
    // An exponent mark needs digits after it, so "1e5" is a number and "1e" stays text.
    if (exponent == 0) return std::nullopt;
    at = e + exponent;
  }
  if (at != s.size()) return std::nullopt;
  const std::string text(s);
  const float v = std::strtof(text.c_str(), nullptr);
  // Too large for a float, such as "1e99": the cell stays text instead of becoming infinity.
  if (v == std::numeric_limits<float>::infinity() || v == -std::numeric_limits<float>::infinity()) return std::nullopt;
  return v;
}

}  // namespace

// Quotes play no part here, so a line break inside a quoted cell still ends the line. The result
// has at least one entry, and a final break adds an empty last line, which Parse skips.
std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0, i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\n' && c != '\r') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    // A two-character ending is one break: CR LF or LF CR.
    const bool pair = i + 1 < text.size() && text[i + 1] != c && (text[i + 1] == '\n' || text[i + 1] == '\r');
    i += pair ? 2 : 1;
    start = i;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
  // A comma separates when an even number of quotes follows it on the line.
  std::size_t quotesAfter = 0;
  // Counted once up front and lowered in passing, which saves a rescan at each comma. In `a,"b,c"`
  // two quotes follow the first comma, so it splits; one follows the second, so it stays in the
  // cell.
  for (char c : line)
    if (c == '"') ++quotesAfter;
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      --quotesAfter;
    } else if (line[i] == ',' && quotesAfter % 2 == 0) {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  cells.push_back(line.substr(start));
  return cells;
}

CsvValue CSVReader::Clean(std::string_view cell) {
  while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
  std::string text;
  text.reserve(cell.size());
  for (char c : cell)
    if (c != '\\') text.push_back(c);
  // Whole numbers are tried first because the decimal test would accept them too: "12" becomes an
  // integer, "12.0" a float. The quotes are already gone, so a quoted "007" becomes 7. Text keeps
  // its outer blanks.
  if (auto whole = WholeNumber(text)) return *whole;
  if (auto decimal = DecimalNumber(text)) return *decimal;
  return text;
}

std::vector<CsvRow> CSVReader::Parse(std::string_view text) {
  const auto lines = SplitLines(text);
  if (lines.size() < 2) return {};
  const auto header = SplitCells(lines[0]);
  std::vector<CsvRow> rows;
  for (std::size_t l = 1; l < lines.size(); ++l) {
    const auto cells = SplitCells(lines[l]);
    // A row whose first cell is empty is dropped whole, even if later cells are filled.
    if (cells.empty() || cells[0].empty()) continue;
    CsvRow row;
    // Short rows simply lack the missing keys and extra cells are ignored. Header names are used
    // as written, without Clean, and of two equal names the later column wins.
    for (std::size_t c = 0; c < header.size() && c < cells.size(); ++c) row[std::string(header[c])] = Clean(cells[c]);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<CsvRow> CSVReader::Read(std::string_view resource) {
  const auto text = engine::Resources::LoadText(resource);
  // A resource that fails to load gives the same empty result as one with only a header.
  if (!text) return {};
  return Parse(*text);
}

std::string CsvText(const CsvValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  // fmt writes the shortest digits that read back as the same float: "0.1", where std::to_string
  // would give "0.100000".
  return fmt::format("{}", std::get<float>(value));
}

bool IsCsvText(const CsvValue& value) { return std::holds_alternative<std::string>(value); }

}  // namespace Supermarket_Game
