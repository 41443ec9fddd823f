#include "game/ads/AdsManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace Zelquin {

void AdsManager::Awake() {
  // One manager per run: a second copy goes at once, the first stays in use.
  if (Instance) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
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
