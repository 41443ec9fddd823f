#pragma once
// The five languages of the grown-ups texts. The names are the table's
// column names and what the "idioma" setting holds.

#include <array>
#include <optional>
#include <string_view>

namespace Supermarket_Game {

enum class LanguageCode { EN = 0, ES = 1, FR = 2, PT = 3, IT = 4 };

inline constexpr std::array<LanguageCode, 5> kLanguages{LanguageCode::EN, LanguageCode::ES, LanguageCode::FR,
                                                        LanguageCode::PT, LanguageCode::IT};

std::string_view LanguageName(LanguageCode language);
// Exactly "EN", "ES", "FR", "PT" or "IT"; anything else is no language.
std::optional<LanguageCode> ParseLanguage(std::string_view name);

}  // namespace Supermarket_Game
