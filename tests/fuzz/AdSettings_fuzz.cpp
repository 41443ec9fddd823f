// The remote "AdSettings" record: read whole or not at all, and never a
// negative time once read.

#include "game/ads/RemoteConfigStructure.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  Zelquin::RemoteConfigStructure settings;
  settings.TimeNoAds = 7;  // a mark: an unread record leaves it
  const bool read = Zelquin::ReadAdSettings(sm_fuzz::Text(data, size), settings);
  if (!read) {
    SM_FUZZ_CHECK(settings.TimeNoAds == 7 && settings.ActionWithANR == 0);
    return;
  }
  for (const int value : {settings.TimeNoAds, settings.TimeHighCPM, settings.TimeMediumCPM, settings.RAM_Limit_GB,
                          settings.LowEndTimeNoAds, settings.LowEndTimeHighCPM, settings.LowEndTimeMediumCPM})
    SM_FUZZ_CHECK(value >= 0);
}
