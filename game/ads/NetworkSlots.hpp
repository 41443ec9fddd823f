#pragma once
// What only one of the two network back-ends offers: AdMob's extra event
// slots and operations, LevelPlay's impression-data slot. The manager uses
// them only after checking NetworkName().
//
//   class AdmobAdsSystem : public engine::Component, public IAdmobAdsSystem,
//                          public AdsEventSlots<AdmobAdsSystem>, public AdmobEventSlots<AdmobAdsSystem> {...};

#include <string>

#include "engine/core/Event.hpp"
#include "game/ads/IAdsSystem.hpp"
#include "sdk/mediation/MediationTypes.hpp"
#include "sdk/mobileads/MobileAdsTypes.hpp"

namespace Zelquin {

template <class Backend>
struct AdmobEventSlots {
  static inline engine::Event<> OnConsentFormModificationReady;
  static inline engine::Event<sdk::mobileads::AdValue, std::string> OnPaidEvent;
  static inline engine::Event<> OnRewardedInterstitialLoaded;
  static inline engine::Event<> OnRewardedInterstitialClicked;
  static inline engine::Event<> OnAppOpenAdLoaded;
  static inline engine::Event<> OnAppOpenAdClosed;
  static inline engine::Event<> OnAppOpenAdClicked;
};

template <class Backend>
struct LevelPlayEventSlots {
  static inline engine::Event<sdk::mediation::ImpressionData> OnImpressionDataReady;
};

// The AdMob back-end's operations beyond the contract.
class IAdmobAdsSystem : public IAdsSystem {
 public:
  virtual bool IsConsentFormModificationReady() const = 0;
  virtual void ShowConsentForm() = 0;
  virtual void SetAppPausedInternally() = 0;
  virtual bool IsRewardedInterstitialAdLoaded() const = 0;
  virtual void ShowRewardedInterstitial() = 0;
  virtual bool IsAppOpenAdLoaded() const = 0;
  virtual void ShowAppOpenAd() = 0;
};

}  // namespace Zelquin
