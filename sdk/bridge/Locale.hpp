#pragma once
// The desktop's locale country, as "java.util.Locale" answers it on a phone.
//
//   CountryFromLocale("ru_RU.UTF-8") == "RU"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The territory of a POSIX locale name ("ll_CC.codeset@modifier"), upper
// case: two letters, or three digits for a region. Empty for "C", "POSIX",
// "" and names without a territory.
std::optional<std::string> CountryFromLocale(std::string_view locale);

// The first non-empty of LC_ALL, LC_MESSAGES, LANG decides, as in the C
// library; `getenv` is replaceable for tests.
using GetEnv = std::function<const char*(const char*)>;
std::optional<std::string> CountryFromEnvironment(const GetEnv& getenv);

// A country code given by hand ("--country ru"): two ASCII letters, returned in
// upper case; anything else is empty.
std::optional<std::string> NormalizeCountry(std::string_view code);

}  // namespace sdk
