#include "game/ads/AdsManager.hpp"

namespace Zelquin {

void AdsManager::Awake() {
  if (!Instance) Instance = this;
}

void AdsManager::DestroyBanner() {
  if (!Instance) return;
  Instance->bannerWanted_ = false;
}

void AdsManager::ShowBanner(bool collapsible) {
  if (!Instance) return;
  Instance->bannerWanted_ = true;
  Instance->bannerCollapsible_ = collapsible;
}

void AdsManager::HideBanner() {
  if (!Instance) return;
  Instance->bannerWanted_ = false;
}

bool AdsManager::IsRewardedAdLoaded() { return Instance && Instance->HasNetwork(); }

void AdsManager::ShowRewarded() {
  if (!Instance || !Instance->HasNetwork()) return;
}

void AdsManager::ShowInterstitialAd() {
  if (!Instance || !Instance->HasNetwork()) return;
}

}  // namespace Zelquin
