/*
 * Maps played seconds to an advertising phase, and a phase to its ad unit and name.
 * PhaseForPlayedTime finds the phase directly, while NextPhase moves on from a given phase one
 * step at a time. Both build the same cumulative bounds, so a change to one must be made in the
 * other.
 */
#include "game/ads/AdPhases.hpp"

namespace Zelquin {

AdPhase PhaseForPlayedTime(long long t, const PhaseLengths& l) {
  const long long a = l.noAds;
  const long long b = a + l.highCPM;
  // With three lengths of 100 the bounds are 100, 200 and 300: 250 seconds is MEDIUM_CPM, exactly
  // 300 is already NORMAL_CPM.
  const long long c = b + l.mediumCPM;
  if (t < a) return AdPhase::NO_ADS;
  if (t < b) return AdPhase::HIGH_CPM;
  if (t < c) return AdPhase::MEDIUM_CPM;
  return AdPhase::NORMAL_CPM;
}

std::optional<AdPhase> NextPhase(AdPhase current, long long t, const PhaseLengths& l) {
  const long long a = l.noAds;
  const long long b = a + l.highCPM;
  const long long c = b + l.mediumCPM;
  switch (current) {
    // At 250 seconds NO_ADS gives HIGH_CPM, a second call MEDIUM_CPM, and a third nothing because
    // 250 < 300.
    case AdPhase::NO_ADS: return t >= a ? std::optional(AdPhase::HIGH_CPM) : std::nullopt;
    case AdPhase::HIGH_CPM: return t >= b ? std::optional(AdPhase::MEDIUM_CPM) : std::nullopt;
    case AdPhase::MEDIUM_CPM: return t >= c ? std::optional(AdPhase::NORMAL_CPM) : std::nullopt;
    case AdPhase::NORMAL_CPM: break;
  }
  return std::nullopt;
}

const std::string& AdUnitForPhase(const PhasesAdId& ids, OptionalAdPhase phase) {
  if (phase == AdPhase::HIGH_CPM) return ids.m_highCPM;
  if (phase == AdPhase::MEDIUM_CPM) return ids.m_mediumCPM;
  return ids.m_normalCPM;
}

const char* PhaseName(OptionalAdPhase phase) {
  if (!phase) return "";
  switch (*phase) {
    case AdPhase::NO_ADS: return "NO_ADS";
    case AdPhase::HIGH_CPM: return "HIGH_CPM";
    case AdPhase::MEDIUM_CPM: return "MEDIUM_CPM";
    case AdPhase::NORMAL_CPM: return "NORMAL_CPM";
  }
  return "";
}

}  // namespace Zelquin
