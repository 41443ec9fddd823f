/*
 * Turns the game's static ad calls into calls on the current back-end: M() finds the manager, then
 * Backend() or Admob() finds a live back-end, and a gap at either step ends the call quietly. The
 * manager keeps two pieces of state between calls: the wished banner in m_currentBanner and the
 * reward receiver in m_rewardedCallback. Results come back through the Relay methods, which raise
 * the class-wide slots, replay the banner wish or run the receiver. Awake registers the back-ends
 * before Start launches the StartUp coroutine.
 */
#include "game/ads/AdsManager.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "game/ads/AdsSystems.hpp"
#include "game/ads/IAdsSystem.hpp"
#include "game/ads/NetworkSlots.hpp"
#include "game/ads/SystemControlZQN.hpp"
#include "game/remote/FirebaseManager.hpp"

namespace Zelquin {
namespace {

// The manager, or null; the game's requests go through here.
AdsManager* M() { return AdsManager::Instance.get(); }

}  // namespace

void AdsManager::Awake() {
  // One manager per run: a second copy goes at once, the first stays in use.
  if (Instance) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  RegisterBuiltInAdsSystems();
}

void AdsManager::Start() {
  engine::Device::lowMemory().Add<&AdsManager::OnLowMemory>(this);
  m_lowMemorySubscribed = true;
  StartCoroutine(StartUp());
}

void AdsManager::OnDisable() { UnsubscribeRelays(); }

// A second copy destroyed in Awake gets here without having run Start, so the flag is still false
// and no removal is tried for a handler it did not add.
void AdsManager::OnDestroy() {
  if (m_lowMemorySubscribed) engine::Device::lowMemory().Remove<&AdsManager::OnLowMemory>(this);
  m_lowMemorySubscribed = false;
}

void AdsManager::UnsubscribeRelays() {
  if (!m_relaysSubscribed) return;
  // Cleared before the lookup, so a repeated call does nothing. The entry is found by class name
  // and given false to detach what was attached for this manager.
  m_relaysSubscribed = false;
  if (const auto* entry = AdsSystems::Find(m_adsSystemClass)) entry->relays(this, false);
}

// The component reference is tested before NetworkName() because m_adsSystem is a raw pointer and
// does not tell whether the component behind it is still alive.
bool AdsManager::WithAdmob() const {
  return m_adsSystem && m_adsSystemComponent && m_adsSystem->NetworkName() == AdNetwork::ADMOB;
}

IAdmobAdsSystem* AdsManager::Admob() const { return WithAdmob() ? dynamic_cast<IAdmobAdsSystem*>(m_adsSystem) : nullptr; }

namespace {

// The back-end, while its component lives.
IAdsSystem* Backend(const AdsManager* m) { return m ? m->AdsSystem() : nullptr; }

}  // namespace

void AdsManager::Log(const std::string& text, AdLogContext context, bool showConsoleLog) {
  if (showConsoleLog) engine::Log::Info("{}", text);
  OnLogSent.Raise(text, context);
}

void AdsManager::ShowWishedBanner() {
  if (m_currentBanner != BannerType::NONE) ShowBanner(m_currentBanner == BannerType::COLLAPSIBLE);
}

// The wish is stored before the checks, so a request that cannot be served yet is kept.
// ShowBanner(true) with no back-end leaves COLLAPSIBLE in m_currentBanner, and RelaySDKInitialized
// later repeats it as ShowBanner(true). On a network other than AdMob the back-end is asked for a
// plain banner while the stored wish stays COLLAPSIBLE.
void AdsManager::ShowBanner(bool collapsible) {
  auto* m = M();
  if (!m) return;
  m->m_currentBanner = collapsible ? BannerType::COLLAPSIBLE : BannerType::NORMAL;
  auto* backend = Backend(m);
  if (m->BlockedByNoAds() || m->m_isBannerResetRunning || !backend) return;
  // Only AdMob offers the collapsible kind.
  backend->ShowBanner(backend->NetworkName() == AdNetwork::ADMOB && collapsible);
}

void AdsManager::HideBanner() {
  auto* m = M();
  if (!m) return;
  // Dropped even when the back-end cannot be called, otherwise the replay after SDK start would
  // bring back a banner the game has already hidden.
  m->m_currentBanner = BannerType::NONE;
  if (auto* backend = Backend(m); backend && !m->BlockedByNoAds()) backend->HideBanner();
}

void AdsManager::DestroyBanner() {
  auto* m = M();
  if (!m) return;
  m->m_currentBanner = BannerType::NONE;
  if (auto* backend = Backend(m); backend && !m->BlockedByNoAds()) backend->DestroyBanner();
}

bool AdsManager::IsBannerShowing() {
  auto* backend = Backend(M());
  return backend && backend->IsBannerShowing();
}

bool AdsManager::ShouldShowBanner() {
  auto* backend = Backend(M());
  return backend && backend->ShouldShowBanner();
}

float AdsManager::GetBannerHeight() {
  auto* backend = Backend(M());
  return backend ? backend->GetBannerHeight() : 0.0f;
}

bool AdsManager::IsInterstitialAdLoaded() {
  auto* backend = Backend(M());
  // M() needs no null test here: Backend() returns null for a null manager, so a non-null back-end
  // proves there is one.
  return backend && !M()->BlockedByNoAds() && backend->IsInterstitialAdLoaded();
}

bool AdsManager::WillInterstitialBeShown() {
  auto* backend = Backend(M());
  return backend && !M()->BlockedByNoAds() && backend->WillInterstitialBeShown();
}

void AdsManager::ShowInterstitialAd() {
  auto* backend = Backend(M());
  if (backend && !M()->BlockedByNoAds()) backend->ShowInterstitialAd();
}

// Rewarded ads skip the BlockedByNoAds test that banners, interstitials and app-open ads go
// through, so they stay available in the NO_ADS phase.
bool AdsManager::IsRewardedAdLoaded() {
  auto* backend = Backend(M());
  return backend && backend->IsRewardedAdLoaded();
}

void AdsManager::ShowRewarded() {
  auto* m = M();
  if (!m) return;
  // Forgets the receiver of an earlier show, so this reward goes to OnRewardEarned instead.
  m->m_rewardedCallback = nullptr;
  if (auto* backend = Backend(m)) backend->ShowRewarded();
}

void AdsManager::ShowRewarded(std::function<void()> callback) {
  auto* m = M();
  if (!m) return;
  // Stored before the show, so it is in place whenever the reward arrives. An empty function acts
  // like the overload without a receiver.
  m->m_rewardedCallback = std::move(callback);
  if (auto* backend = Backend(m)) backend->ShowRewarded();
}

bool AdsManager::IsRewardedInterstitialAdLoaded() {
  auto* m = M();
  auto* admob = m ? m->Admob() : nullptr;
  return admob && admob->IsRewardedInterstitialAdLoaded();
}

void AdsManager::ShowRewardedInterstitial() {
  auto* m = M();
  auto* admob = m ? m->Admob() : nullptr;
  if (!admob) return;
  m->m_rewardedCallback = nullptr;
  admob->ShowRewardedInterstitial();
}

// With a receiver: the rewarded interstitial too, the receiver taking the reward.
void AdsManager::ShowRewardedInterstitial(std::function<void()> callback) {
  auto* m = M();
  auto* admob = m ? m->Admob() : nullptr;
  // Leaves before the receiver is replaced, so a call without AdMob keeps the one set by an
  // earlier show.
  if (!admob) return;
  m->m_rewardedCallback = std::move(callback);
  admob->ShowRewardedInterstitial();
}

int AdsManager::GetAppOpenAdFrequency() { return M() ? M()->m_appOpenAdFrequency : 0; }

bool AdsManager::IsAppOpenAdLoaded() {
  auto* m = M();
  auto* admob = m ? m->Admob() : nullptr;
  return admob && !m->BlockedByNoAds() && admob->IsAppOpenAdLoaded();
}

void AdsManager::ShowAppOpenAd() {
  auto* m = M();
  auto* admob = m ? m->Admob() : nullptr;
  if (admob && !m->BlockedByNoAds()) admob->ShowAppOpenAd();
}

bool AdsManager::IsConsentFormModificationReady() {
  auto* admob = M() ? M()->Admob() : nullptr;
  return admob && admob->IsConsentFormModificationReady();
}

void AdsManager::ShowConsentForm() {
  if (auto* admob = M() ? M()->Admob() : nullptr) admob->ShowConsentForm();
}

void AdsManager::SetAppPausedInternally() {
  if (auto* admob = M() ? M()->Admob() : nullptr) admob->SetAppPausedInternally();
}

bool AdsManager::IsSDKInitialized() {
  auto* backend = Backend(M());
  return backend && backend->IsSDKInitialized();
}

bool AdsManager::IsAdNetworkSelected() { return M() && M()->m_isAdNetworkSelected; }

OptionalAdNetwork AdsManager::GetSelectedAdNetwork() {
  auto* backend = Backend(M());
  return backend ? OptionalAdNetwork(backend->NetworkName()) : std::nullopt;
}

bool AdsManager::IsUsingAdFormat(AdFormat adFormat) {
  auto* m = M();
  if (!m) return false;
  switch (adFormat) {
    case AdFormat::INTERSTITIAL: return m->m_useInterstitial;
    case AdFormat::REWARDED: return m->m_useRewarded;
    case AdFormat::REWARDED_INTERSTITIAL: return m->m_useRewardedInterstitial;
    case AdFormat::APP_OPEN_AD: return m->m_useAppOpenAd;
    // Shares the return below the switch, which also answers for a value outside the enum.
    case AdFormat::BANNER: break;
  }
  return m->m_useBanner;
}

// Needs a diagonal above 6.5 inches and sides closer than 2 to 1. 1536 x 2048 at 264 dpi gives
// about 9.7 inches and a ratio of 1.33, so true. 1080 x 2400 at 400 dpi gives about 6.58 inches
// but a ratio of 2.22, so false. The negated comparison also turns away a NaN dpi.
bool AdsManager::IsTablet(float width, float height, float dpi) {
  if (!(dpi > 0)) return false;
  const float w = width / dpi;
  const float h = height / dpi;
  const float diagonal = std::sqrt(w * w + h * h);
  const float longer = std::max(width, height);
  const float shorter = std::min(width, height);
  if (!(shorter > 0)) return false;
  return diagonal > 6.5f && longer / shorter < 2.0f;
}

bool AdsManager::IsTablet() {
  return IsTablet(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                  engine::Device::dpi());
}

void AdsManager::ForceLowMemoryEvent() {
  if (auto* m = M()) m->OnLowMemory();
}

void AdsManager::ForceANR(engine::ui::Button* button) {
  if (auto tracker = SystemControlZQN::Instance) tracker->CreateANR(button);
}

void AdsManager::OnLowMemory() {
  // One report per manager: the flag is set before analytics is looked up, so a warning that finds
  // no analytics uses it up too. ForceLowMemoryEvent shares this limit.
  if (m_hasLowMemoryWarning) return;
  m_hasLowMemoryWarning = true;
  auto analytics = Supermarket_Game::FirebaseManager::Instance;
  if (!analytics) return;
  // Halves go to the even neighbour (the default rounding mode).
  const double gigabytes = std::nearbyint(engine::Device::systemMemorySize() * 0.0009765625);
  // The factor above is 1/1024, so a size of 3584 gives 3.5 and is sent as "4", while 2560 gives
  // 2.5 and is sent as "2". The cast keeps decimals out of the text.
  analytics->LogEvent("low_memory", {{"memory", std::to_string(static_cast<long long>(gigabytes))},
                                     {"model", engine::Device::deviceModel()},
                                     {"action", std::string("none")}});
}

void AdsManager::RelaySDKInitialized() {
  OnSDKInitialized.Raise();
  // A banner wished before the SDK was ready is asked for now.
  ShowWishedBanner();
}

void AdsManager::RelayLog(const std::string& log, AdLogContext context) { Log(log, context, true); }

void AdsManager::RelayRewardEarned() {
  // The receiver is not cleared here: the next show replaces or clears it.
  if (m_rewardedCallback) {
    // Runs a copy because the receiver may itself call ShowRewarded, which would overwrite
    // m_rewardedCallback while it is still executing.
    auto receiver = m_rewardedCallback;
    receiver();
    return;
  }
  OnRewardEarned.Raise();
}

}  // namespace Zelquin
