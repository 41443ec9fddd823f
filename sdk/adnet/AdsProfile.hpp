#pragma once
// How the simulated ad networks answer: fill rate, latency, errors, show
// failures, how long a full-screen ad lasts and what it earns, per kind of ad.
// The mobile-ads, mediation and consent SDKs of a run share one profile.
//
//   auto profile = sdk::AdsProfile::LoadProfile("assets/sdk/ads.json");
//   profile.Of(sdk::AdKind::Interstitial).fillPercent = 0;   // tests
//
// A plain value. In the file, a member without a prefix ("fillPercent")
// sets every kind; "interstitial.fillPercent" then sets one kind.

#include <array>
#include <filesystem>
#include <string>

#include "sdk/adnet/AdKind.hpp"

namespace sdk {

struct AdKindBehaviour {
  int fillPercent = 100;
  int loadLatencyMs = 300;  // below 0: a load is recorded but never answered
  // The answer to a request that is not filled.
  int errorCode = 3;
  std::string errorText = "No fill.";
  int showFailPercent = 0;
  int showErrorCode = 1;
  std::string showErrorText = "The ad could not be shown.";
  // Full-screen kinds: how long the ad runs before it may be closed; headless
  // runs close it then, as if watched to the end.
  int durationMs = 5000;
  int revenueMicros = 2000;
};

struct AdsProfile {
  int initLatencyMs = 300;
  // Threads the networks answer on; more than one mixes the answers of
  // different ads (each ad keeps its own order).
  int callbackThreads = 1;
  // Impression and paid callbacks repeated this often per shown ad.
  int extraCallbacks = 0;
  // Window: the close button of a full-screen ad appears after this long.
  int closeButtonDelayMs = 3000;
  std::string currency = "USD";
  int seed = 1;
  // Consent SDK.
  int consentLatencyMs = 200;
  std::string consentStatus = "NotRequired";  // after an update: Unknown, NotRequired, Required, Obtained
  int consentFormErrorCode = 0;               // 0: the form loads
  std::string consentFormErrorText = "Form unavailable.";

  std::array<AdKindBehaviour, kAdKindCount> kinds{};

  AdKindBehaviour& Of(AdKind kind) { return kinds[static_cast<std::size_t>(kind)]; }
  const AdKindBehaviour& Of(AdKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }

  // Members absent from the file keep these defaults; faults are logged.
  static AdsProfile LoadProfile(const std::filesystem::path& path);
};

}  // namespace sdk
