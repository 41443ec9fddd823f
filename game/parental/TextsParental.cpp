/*
 * Turns the rows of a text table into a map from language to key to text, and answers lookups from
 * it with fallbacks. Build first lets the widest row settle which columns are languages, then
 * checks each row against those columns and stores it whole or not at all. A key is therefore
 * present in every language the table has, or in none, and the English fallback serves languages
 * without a column.
 */
#include "game/parental/TextsParental.hpp"

#include <set>

#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"

namespace Supermarket_Game {
namespace {

constexpr std::string_view kKeyColumn = "Code";

}  // namespace

TextsParental::TextsParental(std::string_view resource) {
  const auto rows = CSVReader::Read(resource);
  Build(rows, resource);
}

TextsParental::TextsParental(const std::vector<CsvRow>& rows, std::string_view what) { Build(rows, what); }

void TextsParental::Build(const std::vector<CsvRow>& rows, std::string_view what) {
  if (rows.empty()) {
    engine::Log::Warning("texts: table \"{}\" has no rows; the keys are shown instead", what);
    return;
  }
  // Rows hold their cells in header order, and a short row only a prefix:
  // the longest row names the table's columns, so a short first row cannot
  // hide the languages after it.
  const CsvRow* widest = &rows.front();
  for (const CsvRow& row : rows)
    if (row.Count() > widest->Count()) widest = &row;
  std::vector<std::pair<std::string, LanguageCode>> columns;
  bool first = true;
  for (const auto& [name, value] : *widest) {
    // The first column is set aside by position, whatever its name, and is never parsed as a
    // language.
    if (first) {
      first = false;
      if (name != kKeyColumn) engine::Log::Warning("texts: table \"{}\" starts with \"{}\", not \"Code\"", what, name);
      continue;
    }
    const auto language = ParseLanguage(name);
    if (!language) {
      engine::Log::Warning("texts: table \"{}\" column \"{}\" names no language; left out", what, name);
      continue;
    }
    columns.emplace_back(name, *language);
    order_.push_back(*language);
    // Indexing creates an empty map, so HasLanguage is true for a column even when no row is kept.
    texts_[*language];
  }

  // Only keys of stored rows enter this set, so a row left out for a missing cell does not block a
  // later, complete row with the same key.
  std::set<std::string, std::less<>> keys;
  int line = 0;
  for (const CsvRow& row : rows) {
    ++line;  // rows counted after blank lines are skipped
    const CsvValue* key = row.Find(std::string(kKeyColumn));
    if (!key || !IsCsvText(*key) || CsvText(*key).empty()) {
      engine::Log::Warning("texts: table \"{}\" row {} has no text key; left out", what, line);
      continue;
    }
    const std::string code = CsvText(*key);
    if (keys.count(code)) {
      engine::Log::Warning("texts: table \"{}\" key \"{}\" appears again in row {}; the first stays", what, code, line);
      continue;
    }
    // All language cells are checked before any is stored, so a bad last column leaves no key half
    // filled in. It also means the lookups in the storing loop below cannot come back null.
    bool complete = true;
    for (const auto& [name, language] : columns) {
      const CsvValue* cell = row.Find(name);
      if (!cell) {
        engine::Log::Warning("texts: table \"{}\" key \"{}\" has no \"{}\" cell; left out", what, code, name);
        complete = false;
        break;
      }
      if (!IsCsvText(*cell)) {
        engine::Log::Warning("texts: table \"{}\" key \"{}\" has a number as its \"{}\" text; left out", what, code, name);
        complete = false;
        break;
      }
    }
    if (!complete) continue;
    keys.insert(code);
    for (const auto& [name, language] : columns) texts_[language][code] = CsvText(*row.Find(name));
  }
}

std::string TextsParental::GetText(LanguageCode language, std::string_view textCode) const {
  std::string result;
  const auto find = [&](LanguageCode l) -> const std::string* {
    const auto table = texts_.find(l);
    if (table == texts_.end()) return nullptr;
    const auto it = table->second.find(textCode);
    return it == table->second.end() ? nullptr : &it->second;
  };
  if (const std::string* text = find(language)) {
    result = *text;
  } else if (const std::string* english = find(LanguageCode::EN)) {
    result = *english;
  } else {
    result = std::string(textCode) + " Key Not Found";
  }
  // The empty check comes after the fallbacks: an empty Spanish text gives "NoTextFound", not the
  // English text.
  return result.empty() ? "NoTextFound" : result;
}

// Looks for the name anywhere in the string and minds its case, so "Portuguese (Brazil)" gives PT
// while "portuguese" gives EN.
LanguageCode TextsParental::LanguageOfDevice(std::string_view device) {
  if (device.find("Spanish") != std::string_view::npos) return LanguageCode::ES;
  if (device.find("French") != std::string_view::npos) return LanguageCode::FR;
  if (device.find("Portuguese") != std::string_view::npos) return LanguageCode::PT;
  if (device.find("Italian") != std::string_view::npos) return LanguageCode::IT;
  return LanguageCode::EN;
}

LanguageCode TextsParental::GetSystemLanguage() { return LanguageOfDevice(engine::Device::systemLanguage()); }

}  // namespace Supermarket_Game
