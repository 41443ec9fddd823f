#pragma once
// The remote ads settings: one JSON object under the remote key "AdSettings",
// read by member name. A member that is absent keeps its initial value.
//
//   RemoteConfigStructure settings;                 // the defaults
//   ReadAdSettings(remoteText, settings);           // false: defaults kept, one line logged
//   settings.GetTimeNoAds(isLowMemoryDevice);
//
// A plain value.

#include <string_view>

#include "engine/resources/Json.hpp"

namespace Zelquin {

struct RemoteConfigStructure {
  int TimeNoAds = 100;
  int TimeHighCPM = 100;
  int TimeMediumCPM = 100;
  int RAM_Limit_GB = 2;
  int LowEndTimeNoAds = 200;
  int LowEndTimeHighCPM = 200;
  int LowEndTimeMediumCPM = 200;
  float TimeBetweenFullScreenAds = 30;
  int ActionWithANR = 0;

  // The seven integer times and limits below 0 become 0.
  void RemoveNegatives();
  int GetTimeNoAds(bool isLowMemoryDevice) const { return isLowMemoryDevice ? LowEndTimeNoAds : TimeNoAds; }
  int GetTimeHighCPM(bool isLowMemoryDevice) const { return isLowMemoryDevice ? LowEndTimeHighCPM : TimeHighCPM; }
  int GetTimeMediumCPM(bool isLowMemoryDevice) const {
    return isLowMemoryDevice ? LowEndTimeMediumCPM : TimeMediumCPM;
  }
};

SM_JSON_MEMBERS(RemoteConfigStructure, TimeNoAds, TimeHighCPM, TimeMediumCPM, RAM_Limit_GB, LowEndTimeNoAds,
                LowEndTimeHighCPM, LowEndTimeMediumCPM, TimeBetweenFullScreenAds, ActionWithANR)

// Replaces `settings` with the record read from `text`, then removes its
// negatives. Absent, empty or unreadable text (not JSON, not an object, a
// member of the wrong type or out of range) leaves `settings` as it was,
// with one line saying the defaults are used; returns false then.
bool ReadAdSettings(std::string_view text, RemoteConfigStructure& settings);

}  // namespace Zelquin
