#pragma once
// The grown-ups texts by language and key, built from the "TextsParental"
// table (see CSVReader): a "Code" column of keys, then one column per
// language.
//
//   TextsParental texts("TextsParental");
//   label->SetText(texts.GetText(LanguageCode::ES, "GATE_TITLE"));
//
// A table that breaks its rules still serves what it can: a column that names
// no language, a row with a duplicate, missing or numeric key, or a row short
// of cells or with a numeric text is left out with one warning each, and a
// language without a column (or without the key) answers in English. Only
// when English cannot answer either does the key itself show, as
// "<key> Key Not Found". A plain value.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/parental/CSVReader.hpp"
#include "game/parental/LanguageCode.hpp"

namespace Supermarket_Game {

class TextsParental {
 public:
  TextsParental() = default;
  // Reads the text resource `resource`.
  explicit TextsParental(std::string_view resource);
  // From rows already read; `what` names the table in warnings.
  TextsParental(const std::vector<CsvRow>& rows, std::string_view what);

  // The key's text in `language`, else in English, else "<key> Key Not
  // Found"; "NoTextFound" where that text is empty.
  std::string GetText(LanguageCode language, std::string_view textCode) const;
  // The device's language when it is one of the five, else English.
  static LanguageCode GetSystemLanguage();
  static LanguageCode LanguageOfDevice(std::string_view deviceLanguage);

  bool HasLanguage(LanguageCode language) const { return texts_.count(language) != 0; }
  // Languages with a column, in the table's order.
  const std::vector<LanguageCode>& languages() const { return order_; }

 private:
  void Build(const std::vector<CsvRow>& rows, std::string_view what);

  std::map<LanguageCode, std::map<std::string, std::string, std::less<>>> texts_;
  std::vector<LanguageCode> order_;
};

}  // namespace Supermarket_Game
