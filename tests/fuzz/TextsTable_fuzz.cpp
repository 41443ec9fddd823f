// The grown-ups texts table as any text: the reader splits it into rows of
// the header's columns, and the table built from them answers every lookup.

#include "game/parental/CSVReader.hpp"
#include "game/parental/TextsParental.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  const auto text = sm_fuzz::Text(data, size);
  const auto rows = Supermarket_Game::CSVReader::Parse(text);
  for (const auto& line : Supermarket_Game::CSVReader::SplitLines(text)) {
    for (const auto& cell : Supermarket_Game::CSVReader::SplitCells(line)) {
      SM_FUZZ_CHECK(cell.data() >= text.data() && cell.data() + cell.size() <= text.data() + text.size());
      (void)Supermarket_Game::CsvText(Supermarket_Game::CSVReader::Clean(cell));
    }
  }
  const Supermarket_Game::TextsParental table(rows, "fuzz table");
  for (const auto language : table.languages()) {
    SM_FUZZ_CHECK(table.HasLanguage(language));
    SM_FUZZ_CHECK(!table.GetText(language, "Title").empty());
  }
  if (!rows.empty()) {
    for (const auto& [column, value] : rows.front()) {
      (void)column;
      SM_FUZZ_CHECK(!table.GetText(Supermarket_Game::LanguageCode::EN, Supermarket_Game::CsvText(value)).empty());
    }
  }
}
