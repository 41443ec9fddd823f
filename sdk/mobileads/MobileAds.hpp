#pragma once
// The simulated mobile-ads SDK of one run: initialisation with a status
// callback and the request configuration (child-directed tag, maximum content
// rating). The ad objects (MobileAdsAds.hpp) reach it through Instance().
//
//   sdk::mobileads::MobileAds network(profile, dataDir);    // the service host
//   MobileAds::SetRequestConfiguration({TagForChildDirectedTreatment::True, MaxAdContentRating::G});
//   MobileAds::Initialize([](InitializationStatus) { /* SDK thread: post to the main thread */ });
//
// Every callback of this SDK and of its ads runs on one of its answer threads
// after the profile's latency. Destroying it drops the answers not yet given.
// Instance() is the first one alive, null before and after.

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "sdk/adnet/AdNetworkCore.hpp"
#include "sdk/mobileads/MobileAdsTypes.hpp"

namespace sdk::mobileads {

class MobileAds {
 public:
  MobileAds(const AdsProfile& profile, const std::filesystem::path& dataDir);
  ~MobileAds();
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  static MobileAds* Instance();

  // `done` runs once on an answer thread; without a running SDK at once, with
  // no adapters.
  static void Initialize(std::function<void(InitializationStatus)> done);
  static void SetRequestConfiguration(const RequestConfiguration& configuration);
  static RequestConfiguration GetRequestConfiguration();
  // Kept for the other mobile platform; changes nothing here.
  static void SetiOSAppPauseOnBackground(bool pause);
  static std::string Version() { return "24.0.0-simulated"; }

  static constexpr const char* kNetwork = "admob";
  static constexpr const char* kAdapterClassName = "com.google.ads.mediation.simulated.SimulatedAdapter";

  AdNetworkCore& core() { return core_; }
  // The audit line for one request; true when the network will fill it.
  bool RecordRequest(AdKind kind, const std::string& unitId, const AdRequest& request);

 private:
  mutable std::mutex mutex_;
  RequestConfiguration configuration_;
  AdNetworkCore core_;
  static std::atomic<MobileAds*> instance_;
};

}  // namespace sdk::mobileads
