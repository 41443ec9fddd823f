/*
 * Derives a country code from an override typed by hand or from POSIX locale variables. The
 * environment lookup picks one variable, the locale parser cuts out its territory, and two-letter
 * results pass through the same normaliser as typed codes.
 */
#include "sdk/bridge/Locale.hpp"

#include <algorithm>
#include <array>

namespace sdk {
namespace {

// Plain range checks, so the result does not depend on the C locale as std::isalpha would.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::optional<std::string> NormalizeCountry(std::string_view code) {
  if (code.size() != 2 || !std::all_of(code.begin(), code.end(), IsAsciiLetter)) return std::nullopt;
  std::string upper(code);
  std::transform(upper.begin(), upper.end(), upper.begin(), ToUpper);
  return upper;
}

std::optional<std::string> CountryFromLocale(std::string_view locale) {
  // Without the separator, find gives npos and substr keeps everything. "de_DE.UTF-8@euro" becomes
  // "de_DE.UTF-8", then "de_DE", and yields "DE".
  locale = locale.substr(0, locale.find('@'));
  locale = locale.substr(0, locale.find('.'));
  const auto underscore = locale.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;  // also "C" and "POSIX"
  const auto territory = locale.substr(underscore + 1);
  // Numeric regions such as "es_419" give "419", which the two-letter check would reject.
  if (territory.size() == 3 && std::all_of(territory.begin(), territory.end(), IsAsciiDigit)) {
    return std::string(territory);
  }
  return NormalizeCountry(territory);
}

std::optional<std::string> CountryFromEnvironment(const GetEnv& getenv) {
  static constexpr std::array<const char*, 3> kVariables{"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* name : kVariables) {
    const char* value = getenv(name);
    // The first non-empty variable settles it even without a territory: LC_ALL "C" gives no
    // country although LANG is "ru_RU.UTF-8".
    if (value && *value) return CountryFromLocale(value);
  }
  return std::nullopt;
}

}  // namespace sdk
