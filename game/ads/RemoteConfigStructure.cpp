/*
 * Turns the remote settings text into a checked record, clamping negative numbers to 0.
 */
#include "game/ads/RemoteConfigStructure.hpp"

#include <algorithm>

#include "engine/log/Log.hpp"

namespace Zelquin {

void RemoteConfigStructure::RemoveNegatives() {
  // The full-screen spacing and the ANR action are not in this list and keep any negative value.
  for (int* value : {&TimeNoAds, &TimeHighCPM, &TimeMediumCPM, &RAM_Limit_GB, &LowEndTimeNoAds, &LowEndTimeHighCPM,
                     &LowEndTimeMediumCPM}) {
    *value = std::max(*value, 0);
  }
}

bool ReadAdSettings(std::string_view text, RemoteConfigStructure& settings) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    engine::Log::Warning("AdSettings: the remote value is empty; using the default ads settings");
    return false;
  }
  // The reader's one line says what is wrong, where, and that the defaults stay.
  auto read = engine::Json::Read<RemoteConfigStructure>(text, "AdSettings, using the default ads settings");
  if (!read) return false;
  // Assigned only after a complete read, so a failed one cannot leave `settings` half changed.
  settings = *read;
  settings.RemoveNegatives();
  return true;
}

}  // namespace Zelquin
