#include "game/ads/ShippedAdsSettings.hpp"

#include "game/ads/AdsManager.hpp"
#include "sdk/mediation/MediationTypes.hpp"
#include "sdk/mobileads/MobileAdsTypes.hpp"

namespace Zelquin {
namespace {
bool debuggerForRun = false;
}  // namespace

void SetAdsDebuggerForRun(bool on) { debuggerForRun = on; }

void ApplyShippedAdsSettings(AdsManager* m) {
  // A second manager removes itself on waking: only the one in use, or the
  // first one while the scene is still being built (it wakes later), is set.
  if (!m || (AdsManager::Instance && AdsManager::Instance.get() != m)) return;
  namespace ids = sdk::mobileads::TestIds;
  m->m_tagForChildDirectedTreatment = true;
  m->m_enableDebugger = debuggerForRun;
  m->m_useBanner = m->m_useInterstitial = m->m_useRewarded = true;
  m->m_useRewardedInterstitial = m->m_useAppOpenAd = true;
  m->m_admobIdsAndroid.m_banner = {ids::kBanner, ids::kBanner, ids::kBanner};
  m->m_admobIdsAndroid.m_interstitial = {ids::kInterstitial, ids::kInterstitial, ids::kInterstitial};
  m->m_admobIdsAndroid.m_rewarded = ids::kRewarded;
  m->m_admobIdsAndroid.m_rewardedInterstitial = ids::kRewardedInterstitial;
  m->m_admobIdsAndroid.m_appOpenAd = ids::kAppOpen;
  m->m_androidLevelPlayAppKey = sdk::mediation::kTestAppKey;
}

}  // namespace Zelquin
