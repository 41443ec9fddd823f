#pragma once
// Played-time phases: how much advertising a player meets grows with the
// seconds they have played, kept across launches in the settings store.
//
//   const AdPhase start = PhaseForPlayedTime(stored, {100, 100, 100});
//   if (auto next = NextPhase(current, t, lengths)) ...   // at most one step
//   const std::string& unit = AdUnitForPhase(ids, manager->CurrentAdPhase());

#include <optional>
#include <string>

#include "game/ads/AdTypes.hpp"
#include "game/ads/PhasesAdId.hpp"

namespace Zelquin {

// Played seconds, in whole 10-second steps, over all launches.
inline constexpr const char* PLAYED_TIME_PPKEY = "sOi4Z8)@WFStefGxu4+p29%";
inline constexpr int kPlayedTimeStepSeconds = 10;

// Lengths of the no-ads, high-CPM and medium-CPM phases for one device tier.
struct PhaseLengths {
  int noAds = 100;
  int highCPM = 100;
  int mediumCPM = 100;
};

// The phase of a played time, all bounds cumulative.
AdPhase PhaseForPlayedTime(long long seconds, const PhaseLengths& lengths);

// The next phase when `seconds` has reached the end of `current`; one step
// only, so phases of length 0 are passed one call at a time.
std::optional<AdPhase> NextPhase(AdPhase current, long long seconds, const PhaseLengths& lengths);

// The ad unit of a per-phase record: high and medium CPM have their own, every
// other case (normal CPM, no ads, no phase) the normal one.
const std::string& AdUnitForPhase(const PhasesAdId& ids, OptionalAdPhase phase);

// "HIGH_CPM" and so on; "" for no phase.
const char* PhaseName(OptionalAdPhase phase);

}  // namespace Zelquin
