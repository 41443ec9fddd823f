#pragma once
// The shared vocabulary of the ads layer. The numbers are part of the
// contract: per-format tables and the debug overlay's colours index by them.

#include <cstdint>
#include <optional>

namespace Zelquin {

enum class AdFormat : std::int32_t { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2, REWARDED_INTERSTITIAL = 3, APP_OPEN_AD = 4 };
enum class AdPhase : std::int32_t { NO_ADS = 0, HIGH_CPM = 1, MEDIUM_CPM = 2, NORMAL_CPM = 3 };
enum class AdNetwork : std::int32_t { ADMOB = 0, LEVELPLAY = 1 };
enum class Region : std::int32_t { RUSSIA = 0, NON_RUSSIA = 1 };
enum class BannerType : std::int32_t { NONE = 0, NORMAL = 1, COLLAPSIBLE = 2 };
enum class AdLogContext : std::int32_t {
  GENERAL = 0,
  BANNER = 1,
  INTERSTITIAL = 2,
  REWARDED = 3,
  REWARDED_INTERSTITIAL = 4,
  APP_OPEN_AD = 5,
};

inline constexpr int kAdFormatCount = 5;

// Absent phase: phases are not in force. Absent network: no back-end.
using OptionalAdPhase = std::optional<AdPhase>;
using OptionalAdNetwork = std::optional<AdNetwork>;

}  // namespace Zelquin
