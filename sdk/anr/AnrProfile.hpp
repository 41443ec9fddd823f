#pragma once
// Settings of the native ANR watchdog; the app maps its command line onto it.
//
//   auto profile = sdk::AnrProfile::LoadProfile("assets/sdk/anr.json");
//   profile.thresholdMs = 200;   // tests
//
// A plain value.

#include <filesystem>
#include <string>

namespace sdk {

struct AnrProfile {
  // A main thread silent for longer than this is an ANR.
  int thresholdMs = 5000;
  // "forceANR" blocks the caller for the threshold plus this much.
  int forceMarginMs = 1000;
  // The scene object that receives the reports when "create" names none.
  std::string targetObject = "AdsManager";

  // Members absent from the file keep these defaults; faults are logged.
  static AnrProfile LoadProfile(const std::filesystem::path& path);
};

}  // namespace sdk
