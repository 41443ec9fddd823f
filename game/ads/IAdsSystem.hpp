#pragma once
// The contract every ad-network back-end implements. Every operation may be
// called at any time after the back-end exists, also before its SDK is
// ready; one that cannot act logs why and returns.

#include <string>

#include "engine/core/Event.hpp"
#include "game/ads/AdTypes.hpp"

namespace Zelquin {

class IAdsSystem {
 public:
  virtual ~IAdsSystem() = default;

  virtual AdNetwork NetworkName() const = 0;
  virtual void Initialize() = 0;
  virtual bool IsSDKInitialized() const = 0;
  virtual bool ShouldShowBanner() const = 0;
  virtual bool IsBannerShowing() const = 0;
  virtual float GetBannerHeight() const = 0;
  virtual void ShowBanner(bool collapsible = false) = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual bool WillInterstitialBeShown() const = 0;
  virtual bool IsInterstitialAdLoaded() const = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual bool IsRewardedAdLoaded() const = 0;
  virtual void ShowRewarded() = 0;
};

// The class-wide event slots of one back-end class: each back-end derives
// from AdsEventSlots<Itself>, so every class has a set of its own.
template <class Backend>
struct AdsEventSlots {
  static inline engine::Event<> OnSDKInitialized;
  static inline engine::Event<const std::string&, AdLogContext> OnLogSent;
  static inline engine::Event<> OnBannerLoaded;
  static inline engine::Event<> OnBannerFailedToLoad;
  static inline engine::Event<> OnBannerShown;
  static inline engine::Event<> OnBannerClicked;
  static inline engine::Event<> OnInterstitialLoaded;
  static inline engine::Event<> OnInterstitialClosed;
  static inline engine::Event<> OnInterstitialClicked;
  static inline engine::Event<> OnRewardEarned;
  static inline engine::Event<> OnRewardedLoaded;
  static inline engine::Event<> OnRewardedClicked;
  static inline engine::Event<AdFormat, bool> OnAdStateChanged;
  static inline engine::Event<AdFormat, std::int32_t, std::int32_t, std::int32_t> OnMetricsUpdated;
};

}  // namespace Zelquin
