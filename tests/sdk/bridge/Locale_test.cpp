/*
 * Table tests for finding a country code, first in a single locale name and then across the
 * environment variables that may hold one. The lookup is passed in as a function, so the real
 * environment is never touched.
 */
#include "sdk/bridge/Locale.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

TEST(Locale, CountryFromLocaleNames) {
  // The country is what follows the underscore, up to a dot or an at sign, in upper case. Two
  // letters or three digits pass; "USA" has three letters and is refused, as is the last entry,
  // whose three bytes are not all digits.
  const struct {
    const char* locale;
    std::optional<std::string> country;
  } cases[] = {
      {"ru_RU.UTF-8", "RU"},
      {"en_US", "US"},
      {"de_DE@euro", "DE"},
      {"sr_RS.UTF-8@latin", "RS"},
      {"es_419.UTF-8", "419"},
      {"pt_br", "BR"},
      {"C", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},
      {"", std::nullopt},
      {"fr", std::nullopt},
      {"en_", std::nullopt},
      {"en_USA", std::nullopt},
      {"xx_1\xc3\xa9", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sdk::CountryFromLocale(c.locale), c.country) << c.locale;
  }
}

TEST(Locale, FirstNonEmptyVariableDecides) {
  using Env = std::map<std::string, std::string>;
  const struct {
    Env env;
    std::optional<std::string> country;
  } cases[] = {
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US"}, {"LANG", "de_DE"}}, "RU"},
      {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "de_DE"}}, "GB"},
      {{{"LANG", "fr_FR.UTF-8"}}, "FR"},
      {{{"LC_ALL", ""}, {"LANG", "it_IT"}}, "IT"},  // empty counts as unset
      {{{"LC_ALL", "C"}, {"LANG", "it_IT"}}, std::nullopt},  // a set "C" wins
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Acts as getenv does, with null for an unset name. The returned pointer stays valid because
    // the case outlives the call.
    const auto country = sdk::CountryFromEnvironment([&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(country, c.country) << (c.env.empty() ? "no variables" : c.env.begin()->second);
  }
}

}  // namespace
