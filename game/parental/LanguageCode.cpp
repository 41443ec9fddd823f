/*
 * Converts between LanguageCode and its two-letter name; ParseLanguage compares against
 * LanguageName, so the two cannot drift apart, and case matters: "en" gives no language.
 */
#include "game/parental/LanguageCode.hpp"

namespace Supermarket_Game {

std::string_view LanguageName(LanguageCode language) {
  switch (language) {
    case LanguageCode::EN: return "EN";
    case LanguageCode::ES: return "ES";
    case LanguageCode::FR: return "FR";
    case LanguageCode::PT: return "PT";
    case LanguageCode::IT: return "IT";
  }
  return "EN";
}

std::optional<LanguageCode> ParseLanguage(std::string_view name) {
  for (LanguageCode l : kLanguages)
    if (LanguageName(l) == name) return l;
  return std::nullopt;
}

}  // namespace Supermarket_Game
