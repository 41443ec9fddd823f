/*
 * Serves banners, interstitials and rewarded ads through the mediation SDK and reports back
 * through the event slots of its class. Initialize sets up the timers and starts the SDK; no ad is
 * requested until OnSdkReady has set m_isSDKInitialized. From then on Update polls for
 * interstitials and rewarded ads, while banners are requested through ShowBanner and again by
 * BannerRetry. Banners and interstitials share one pending slot, m_currentRequest, whereas
 * rewarded ads have a flag of their own and can load alongside either.
 */
#include "game/ads/LevelPlayAdsSystem.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/render/Screen.hpp"
#include "game/ads/AdsManager.hpp"
#include "sdk/mediation/Mediation.hpp"

namespace Zelquin {
namespace {

using sdk::mediation::BannerSize;
using sdk::mediation::Mediation;

// Null when there is no manager; the callers here test for it and fall back to defaults.
const AdsManager* Manager() { return AdsManager::Instance.get(); }

// The manager's pacing settings; its initial values when there is none.
float RequestSpacing() { return Manager() ? Manager()->TimeBetweenAdRequests() : 5.0f; }
float FullScreenInterval() { return Manager() ? Manager()->TimeBetweenFullScreenAdShow() : 30.0f; }

double Now() { return engine::Time::time(); }

Mediation* Sdk() { return Mediation::Instance(); }

}  // namespace

// Repeated here so that a back-end destroyed without OnDestroy also leaves the SDK's lists.
LevelPlayAdsSystem::~LevelPlayAdsSystem() { Unsubscribe(); }

void LevelPlayAdsSystem::Awake() {
  engine::Application::pauseChanged().Add<&LevelPlayAdsSystem::OnApplicationPause>(this);
  m_pauseSubscribed = true;
}

void LevelPlayAdsSystem::OnDestroy() {
  if (m_pauseSubscribed) engine::Application::pauseChanged().Remove<&LevelPlayAdsSystem::OnApplicationPause>(this);
  m_pauseSubscribed = false;
  // The SDK outlives the back-end: its lists must not keep calling in.
  Unsubscribe();
}

void LevelPlayAdsSystem::Log(const std::string& text, AdLogContext context) const { OnLogSent.Raise(text, context); }

void LevelPlayAdsSystem::Initialize() {
  const double now = Now();
  // The timers are set back by a full interval, so the first ad does not have to wait one out.
  // With now at 100 and an interval of 30 the last show counts as 70, and the strict test passes
  // as soon as the clock moves on.
  m_lastTimeFullScreenAdShown = now - FullScreenInterval();
  m_lastTimeInterAdRequested = m_lastTimeRewardedAdRequested = now - RequestSpacing();
  if (const auto* m = Manager()) {
    m_bannerPosition = m->LevelPlayBannerPosition();
    // Keeps the address, not a copy, because BannerHeightFraction recognises the sizes by address.
    m_bannerSize = &m->LevelPlayBannerSize();
  }
  // Gives listeners a known starting state before the SDK can answer. The loop relies on the
  // AdFormat values running from 0 up to kAdFormatCount without gaps.
  for (int format = 0; format < kAdFormatCount; ++format) OnAdStateChanged.Raise(static_cast<AdFormat>(format), false);
  StartSdk();
}

void LevelPlayAdsSystem::StartSdk() {
  if (m_isSDKInitialized) return;
  Log("Initializing LevelPlay SDK...", AdLogContext::GENERAL);
  Mediation* sdk = Sdk();
  if (!sdk) {
    Log("LevelPlay SDK is not available in this run; ads stay off", AdLogContext::GENERAL);
    return;
  }
  // One manager setting drives both metadata flags; without a manager they are "false".
  const char* childDirected = Manager() && Manager()->TagForChildDirectedTreatment() ? "true" : "false";
  sdk->setMetaData("is_child_directed", childDirected);
  sdk->setMetaData("is_deviceid_optout", childDirected);
  // Subscribed before init, so that an answer raised during that call is not lost.
  Subscribe(*sdk);
  // The manager holds the key trimmed already.
  const std::string appKey = Manager() ? Manager()->LevelPlayAppKey() : std::string();
  Log("[Init IronSource]: " + appKey, AdLogContext::GENERAL);
  sdk->init(appKey);
}

void LevelPlayAdsSystem::OnSdkReady() {
  if (m_isSDKInitialized) return;  // one readiness per back-end
  Log("[OnLevelPlayInitializedEvent]: version " + Mediation::PluginVersion(), AdLogContext::GENERAL);
  // Set before OnSDKInitialized is raised, since a listener may call ShowBanner, which gives up
  // while this is false.
  m_isSDKInitialized = true;
  if (Mediation* sdk = Sdk()) sdk->validateIntegration();
  OnSDKInitialized.Raise();
  // Makes good a ShowBanner call that came too early and left only its wish. If a listener has
  // already started the banner, the running check turns this call away.
  if (m_showBanner) ShowBanner(false);
}

void LevelPlayAdsSystem::OnApplicationPause(bool paused) {
  if (Mediation* sdk = Sdk()) sdk->onApplicationPause(paused);
}

// Banners.

void LevelPlayAdsSystem::ShowBanner(bool) {
  if (!AdsManager::IsUsingAdFormat(AdFormat::BANNER)) {
    Log("Not using banners. Show banner cancelled", AdLogContext::BANNER);
    return;
  }
  // The wish is recorded before the readiness check so that OnSdkReady can act on it; a format not
  // in use returns earlier and leaves no wish.
  m_showBanner = true;
  Log("Banner ENABLED", AdLogContext::BANNER);
  if (!m_isSDKInitialized) {
    Log("SDK not initialized. Show banner cancelled", AdLogContext::BANNER);
    return;
  }
  if (m_isBannerSystemRunning) {
    Log("Banner already requested (banner system running). Show banner cancelled", AdLogContext::BANNER);
    return;
  }
  RequestBanner();
}

void LevelPlayAdsSystem::RequestBanner() {
  Mediation* sdk = Sdk();
  // Checked again here because BannerRetry calls this directly, after a wait in which the state
  // may have changed.
  if (!m_isSDKInitialized || m_isBannerSystemRunning || !sdk) return;
  m_isBannerSystemRunning = true;
  Log("Requesting banner...", AdLogContext::BANNER);
  Count(AdFormat::BANNER, Metrics::AdMetric::REQUEST);
  // The slot is taken before the load call, so an answer that arrives during the call finds it
  // filled.
  m_currentRequest = AdFormat::BANNER;
  sdk->loadBanner(*m_bannerSize, m_bannerPosition);
}

// Withdraws the wish as well as the banner, unlike BannerRetry. The retry is stopped first, so
// that a wait begun for the old banner cannot ask for a new one. The state event is raised even
// when the SDK never became ready.
void LevelPlayAdsSystem::DestroyBanner() {
  if (m_bannerRequest.Running()) StopCoroutine(m_bannerRequest);
  m_bannerRequest = {};
  m_showBanner = false;
  Log("Banner DISABLED", AdLogContext::BANNER);
  m_isBannerSystemRunning = false;
  m_isBannerShowing = false;
  // A banner destroyed while loading never answers: its pending request
  // would otherwise hold back every interstitial request for good.
  ClearRequest(AdFormat::BANNER);
  OnAdStateChanged.Raise(AdFormat::BANNER, false);
  if (m_isSDKInitialized) {
    Log("Banner destroyed", AdLogContext::BANNER);
    if (Mediation* sdk = Sdk()) sdk->destroyBanner();
  }
}

// Takes the banner down but leaves m_showBanner alone, so the wish survives the pause. After the
// request spacing it checks the shared slot once a second, as RequestBanner would overwrite a
// pending interstitial. The wish is read again at the end because DestroyBanner or another caller
// may have changed matters meanwhile.
engine::Coroutine LevelPlayAdsSystem::BannerRetry() {
  Log("Banner temporarily DISABLED", AdLogContext::BANNER);
  m_isBannerSystemRunning = false;
  m_isBannerShowing = false;
  if (Mediation* sdk = Sdk()) sdk->destroyBanner();
  OnAdStateChanged.Raise(AdFormat::BANNER, false);
  co_await engine::WaitForSeconds{RequestSpacing()};
  while (m_currentRequest) co_await engine::WaitForSeconds{1.0f};
  if (m_showBanner) RequestBanner();
}

// Returns the banner's share of the screen height. At 320 dpi the density is 2, so BANNER on a
// 1280-pixel screen gives 2 * 50 / 1280, about 0.078.
float LevelPlayAdsSystem::BannerHeightFraction(const BannerSize& size, float dpi, float screenHeightPixels) {
  // Written as a negation so that NaN is turned away along with zero and negative heights, before
  // the division.
  if (!(screenHeightPixels > 0)) return 0.0f;
  const float density = dpi / 160.0f;
  float dp = 0;
  // Sizes are compared by address: a copy of BANNER would end up in the last branch.
  if (&size == &BannerSize::BANNER) {
    dp = 50;
  } else if (&size == &BannerSize::LARGE) {
    dp = 90;
  } else if (&size == &BannerSize::RECTANGLE) {
    dp = 250;
  } else {
    // Halves go to the even neighbour (the default rounding mode).
    const float scale = std::nearbyint(density);
    // At 320 dpi the limit is 1440 pixels: a height of 1920 gets 90, while exactly 1440 still gets
    // 50. Only this limit uses the rounded scale; the result below uses the exact density.
    dp = screenHeightPixels > 720.0f * scale ? 90.0f : 50.0f;
  }
  return density * dp / screenHeightPixels;
}

// Depends on the configured size alone, so the height is the same whether or not a banner is
// showing.
float LevelPlayAdsSystem::GetBannerHeight() const {
  if (!AdsManager::IsUsingAdFormat(AdFormat::BANNER)) return 0.0f;
  return BannerHeightFraction(*m_bannerSize, engine::Device::dpi(), static_cast<float>(engine::Screen::height()));
}

// Interstitials and rewarded ads.

void LevelPlayAdsSystem::Update() {
  if (!m_isSDKInitialized) return;
  Mediation* sdk = Sdk();
  if (!sdk) return;
  const double now = Now();
  const float spacing = RequestSpacing();
  // A pending banner also holds this back, because the slot is shared. The showing flag keeps a
  // new load from starting while an interstitial is on screen.
  if (!m_currentRequest && AdsManager::IsUsingAdFormat(AdFormat::INTERSTITIAL) &&
      now - m_lastTimeInterAdRequested > spacing && !sdk->isInterstitialReady() && !m_interstitialShowing) {
    RequestInterstitial();
  }
  // Does not look at m_currentRequest, so a rewarded load can start in the same frame as an
  // interstitial one.
  if (AdsManager::IsUsingAdFormat(AdFormat::REWARDED) && now - m_lastTimeRewardedAdRequested > spacing &&
      !m_rewardedRequested && !sdk->isRewardedVideoAvailable() && !m_rewardedShowing) {
    RequestRewarded();
  }
}

void LevelPlayAdsSystem::RequestInterstitial() {
  Mediation* sdk = Sdk();
  if (!m_isSDKInitialized || !sdk) {
    Log("LevelPlay SDK not initialized. Request interstitial cancelled", AdLogContext::INTERSTITIAL);
  } else if (!AdsManager::IsUsingAdFormat(AdFormat::INTERSTITIAL)) {
    Log("Interstitial is not enabled. Request interstitial cancelled", AdLogContext::INTERSTITIAL);
  } else if (sdk->isInterstitialReady()) {
    Log("Interstitial already loaded. Request interstitial cancelled", AdLogContext::INTERSTITIAL);
  } else if (m_currentRequest) {
    Log("Interstitial already requested and waiting for response", AdLogContext::INTERSTITIAL);
  } else {
    Log("Requesting interstitial...", AdLogContext::INTERSTITIAL);
    // Spacing counts from the request, not from the answer, so a quick failure does not lead to an
    // immediate new attempt.
    m_lastTimeInterAdRequested = Now();
    Count(AdFormat::INTERSTITIAL, Metrics::AdMetric::REQUEST);
    m_currentRequest = AdFormat::INTERSTITIAL;
    sdk->loadInterstitial();
  }
}

void LevelPlayAdsSystem::RequestRewarded() {
  Mediation* sdk = Sdk();
  if (!m_isSDKInitialized || !sdk) {
    Log("LevelPlay SDK not initialized. Request rewarded ad cancelled", AdLogContext::REWARDED);
  } else if (!AdsManager::IsUsingAdFormat(AdFormat::REWARDED)) {
    Log("Rewarded is not enabled. Request rewarded cancelled", AdLogContext::REWARDED);
  } else if (m_rewardedRequested) {
    Log("Rewarded ad already requested and waiting for response", AdLogContext::REWARDED);
  } else {
    Log("Requesting rewarded ad...", AdLogContext::REWARDED);
    m_lastTimeRewardedAdRequested = Now();
    Count(AdFormat::REWARDED, Metrics::AdMetric::REQUEST);
    m_rewardedRequested = true;
    sdk->loadRewardedVideo();
  }
}

bool LevelPlayAdsSystem::IsInterstitialAdLoaded() const {
  const Mediation* sdk = Sdk();
  return sdk && sdk->isInterstitialReady();
}

bool LevelPlayAdsSystem::IsRewardedAdLoaded() const {
  const Mediation* sdk = Sdk();
  return sdk && sdk->isRewardedVideoAvailable();
}

// Mirrors the checks of ShowInterstitialAd and must change together with them, or callers would be
// told of an ad that is then refused. With an interval of 30 and the last show at 100, the answer
// is still false at exactly 130.
bool LevelPlayAdsSystem::WillInterstitialBeShown() const {
  if (!m_isSDKInitialized || !AdsManager::IsUsingAdFormat(AdFormat::INTERSTITIAL)) return false;
  if (Now() - m_lastTimeFullScreenAdShown <= FullScreenInterval()) return false;
  return IsInterstitialAdLoaded();
}

void LevelPlayAdsSystem::ShowInterstitialAd() {
  Mediation* sdk = Sdk();
  if (!m_isSDKInitialized || !sdk) {
    Log("LevelPlay SDK not initialized. Show interstitial cancelled", AdLogContext::INTERSTITIAL);
  } else if (!AdsManager::IsUsingAdFormat(AdFormat::INTERSTITIAL)) {
    Log("Interstitial is not enabled. Show interstitial cancelled", AdLogContext::INTERSTITIAL);
  } else if (Now() - m_lastTimeFullScreenAdShown <= FullScreenInterval()) {
    Log("Max interstitial interval has not been reached. Show interstitial cancelled", AdLogContext::INTERSTITIAL);
  } else if (sdk->isInterstitialReady()) {
    Log("Interstitial is loaded -> Showing interstitial...", AdLogContext::INTERSTITIAL);
    // Set before the SDK call, so that Update does not request another interstitial in the
    // meantime.
    m_interstitialShowing = true;
    sdk->showInterstitial();
  } else {
    Log("Interstitial not loaded. Show interstitial cancelled", AdLogContext::INTERSTITIAL);
  }
}

// Unlike interstitials, rewarded ads are not held to the full-screen interval; readiness, the
// format being in use and a loaded ad are enough.
void LevelPlayAdsSystem::ShowRewarded() {
  Mediation* sdk = Sdk();
  if (!m_isSDKInitialized || !sdk) {
    Log("LevelPlay SDK not initialized. Show rewarded ad cancelled", AdLogContext::REWARDED);
  } else if (!AdsManager::IsUsingAdFormat(AdFormat::REWARDED)) {
    Log("Rewarded ad is not enabled. Show rewarded ad cancelled", AdLogContext::REWARDED);
  } else if (sdk->isRewardedVideoAvailable()) {
    Log("Rewarded ad is loaded -> Showing rewarded ad...", AdLogContext::REWARDED);
    m_rewardedShowing = true;
    sdk->showRewardedVideo();
  } else {
    Log("Rewarded ad not loaded. Show rewarded ad cancelled", AdLogContext::REWARDED);
  }
}

// Request and fill counts, reported through OnMetricsUpdated.

void LevelPlayAdsSystem::Count(AdFormat format, Metrics::AdMetric metric) {
  // The format's value is the index, so m_metrics needs a place for each format counted. The event
  // carries the running totals, not the change.
  auto& m = m_metrics[static_cast<std::size_t>(format)];
  m.AddMetric(metric);
  OnMetricsUpdated.Raise(format, m.GetValue(Metrics::AdMetric::REQUEST), m.GetValue(Metrics::AdMetric::FILL),
                         m.GetValue(Metrics::AdMetric::NOFILL));
}

// Empties the slot only if this format holds it: destroying a banner must not release an
// interstitial that is still loading.
void LevelPlayAdsSystem::ClearRequest(AdFormat format) {
  if (m_currentRequest == format) m_currentRequest.reset();
}

}  // namespace Zelquin
