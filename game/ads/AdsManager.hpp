#pragma once
// The single entry point of the ads layer. The game calls its requests
// without checking for an instance or a network: with none in use, every
// request does nothing and every query answers false.
//
//   Zelquin::AdsManager::DestroyBanner();
//   Zelquin::AdsManager::OnRewardEarned.Add<&SupermarketController::RewardedAddReward>(this);

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace Zelquin {

class AdsManager : public engine::Component {
 public:
  static inline engine::Ref<AdsManager> Instance;
  // Raised on the main thread when the child earned a rewarded ad's reward.
  static inline engine::Event<> OnRewardEarned;

  static void DestroyBanner();
  static void ShowBanner(bool collapsible = false);
  static void HideBanner();
  static bool IsRewardedAdLoaded();
  static void ShowRewarded();
  static void ShowInterstitialAd();

  // Whether a banner is wished for; the wish outlives scene changes.
  bool bannerWanted() const { return bannerWanted_; }
  bool bannerCollapsible() const { return bannerCollapsible_; }

 protected:
  void Awake() override;

 private:
  // Until an ad network is chosen there is nothing to show.
  bool HasNetwork() const { return false; }

  bool bannerWanted_ = false;
  bool bannerCollapsible_ = false;
};

}  // namespace Zelquin
