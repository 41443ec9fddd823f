#pragma once
// What the ads layer learned about the player's location, once per run.

#include <optional>
#include <string>

#include "game/ads/AdTypes.hpp"

namespace Zelquin {

struct LocationInfo {
  std::optional<std::string> _countryCode;  // as the platform reports it, e.g. "RU"
  Region _region = Region::NON_RUSSIA;

  LocationInfo(std::optional<std::string> countryCode, Region region)
      : _countryCode(std::move(countryCode)), _region(region) {}

  // RUSSIA exactly for "RU" (case-sensitive); lower case or none is not.
  static Region RegionOf(const std::optional<std::string>& countryCode) {
    return countryCode && *countryCode == "RU" ? Region::RUSSIA : Region::NON_RUSSIA;
  }
};

}  // namespace Zelquin
