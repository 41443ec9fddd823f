#pragma once
// The simulated mediation SDK of one run (the second network): start with an
// app key, metadata, a banner, interstitials and rewarded videos with their
// events, impression data with revenue, and request and fill counts.
//
//   sdk::mediation::Mediation network(profile, dataDir);   // the service host
//   auto* agent = sdk::mediation::Mediation::Instance();
//   agent->events.interstitialReady.Add([] { /* SDK thread: post to the main thread */ });
//   agent->setMetaData("is_child_directed", "true");
//   agent->init(appKey);
//
// Calls are main-thread calls; every event comes on an SDK thread. Handlers
// stay until removed. Destroying the SDK drops the answers not yet given.

#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "sdk/adnet/AdNetworkCore.hpp"
#include "sdk/adnet/SdkEvent.hpp"
#include "sdk/mediation/MediationTypes.hpp"

namespace sdk::mediation {

struct MediationEvents {
  SdkEvent<> initialized;
  SdkEvent<ImpressionData> impressionData;

  SdkEvent<> bannerLoaded;
  SdkEvent<MediationError> bannerLoadFailed;
  SdkEvent<> bannerClicked;
  SdkEvent<> bannerScreenPresented;
  SdkEvent<> bannerScreenDismissed;
  SdkEvent<> bannerLeftApplication;

  SdkEvent<> interstitialReady;
  SdkEvent<MediationError> interstitialLoadFailed;
  SdkEvent<> interstitialOpened;
  SdkEvent<> interstitialClicked;
  SdkEvent<> interstitialShowSucceeded;
  SdkEvent<MediationError> interstitialShowFailed;
  SdkEvent<> interstitialClosed;

  SdkEvent<> rewardedOpened;
  SdkEvent<> rewardedClosed;
  SdkEvent<> rewardedAvailable;
  SdkEvent<> rewardedUnavailable;
  SdkEvent<MediationError> rewardedShowFailed;
  SdkEvent<Placement> rewardedRewarded;
  SdkEvent<> rewardedClicked;
};

class Mediation {
 public:
  Mediation(const AdsProfile& profile, const std::filesystem::path& dataDir);
  ~Mediation();
  Mediation(const Mediation&) = delete;
  Mediation& operator=(const Mediation&) = delete;

  static Mediation* Instance();

  MediationEvents events;

  void setMetaData(const std::string& key, const std::string& value);
  std::string metaData(const std::string& key) const;
  void init(const std::string& appKey);
  bool initialized() const { return initialized_.load(); }
  void onApplicationPause(bool paused) { paused_ = paused; }
  void validateIntegration();

  void loadBanner(const BannerSize& size, BannerPosition position);
  void destroyBanner();
  bool bannerVisible() const { return bannerVisible_; }

  bool isInterstitialReady() const { return interstitialReady_.load(); }
  void loadInterstitial();
  void showInterstitial();

  bool isRewardedVideoAvailable() const { return rewardedReady_.load(); }
  void loadRewardedVideo();
  void showRewardedVideo();

  RequestCounts Counts(AdKind kind) const;

  static std::string PluginVersion() { return "8.0.0-simulated"; }
  static constexpr const char* kNetwork = "levelplay";

 private:
  bool Request(AdKind kind, const std::string& what);
  void Count(AdKind kind, int RequestCounts::*field);
  ImpressionData Impression(AdKind kind) const;

  mutable std::mutex mutex_;  // metadata, app key, counts
  std::map<std::string, std::string> metaData_;
  std::string appKey_;
  std::array<RequestCounts, kAdKindCount> counts_{};
  std::atomic<bool> initialized_{false};
  std::atomic<bool> interstitialReady_{false};
  std::atomic<bool> rewardedReady_{false};
  std::atomic<std::uint64_t> bannerGeneration_{0};
  bool paused_ = false;
  bool bannerVisible_ = false;
  std::uint64_t bannerId_ = 0;
  AdNetworkCore core_;
  static std::atomic<Mediation*> instance_;
};

}  // namespace sdk::mediation
