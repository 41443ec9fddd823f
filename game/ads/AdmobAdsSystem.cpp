// The AdMob back-end's start-up, request builder and banner life cycle.
#include "game/ads/AdmobAdsSystem.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/render/Screen.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "game/ads/AdPhases.hpp"
#include "game/ads/AdmobMainThread.hpp"
#include "sdk/mobileads/MobileAds.hpp"

namespace Zelquin {

namespace mobileads = sdk::mobileads;

// SDK callbacks capture a copy of life_ instead of this, so none of them keeps a raw pointer to
// the component.
void AdmobAdsSystem::Awake() {
  life_ = std::make_shared<engine::Ref<AdmobAdsSystem>>(this);
  engine::Application::pauseChanged().Add<&AdmobAdsSystem::OnApplicationPause>(this);
  m_pauseSubscribed = true;
}

void AdmobAdsSystem::OnDestroy() {
  if (m_pauseSubscribed) engine::Application::pauseChanged().Remove<&AdmobAdsSystem::OnApplicationPause>(this);
  m_pauseSubscribed = false;
  if (m_bannerAd) m_bannerAd->Destroy();
  m_bannerAd.reset();
}

void AdmobAdsSystem::Log(const std::string& text, AdLogContext context) const {
  if (OnLogSent.HasHandlers()) OnLogSent(text, context);
}

bool AdmobAdsSystem::IsUsingAdFormat(AdFormat format) const {
  const AdsManager* m = Manager();
  if (!m) return false;
  switch (format) {
    case AdFormat::BANNER: return m->UseBanner();
    case AdFormat::INTERSTITIAL: return m->UseInterstitial();
    case AdFormat::REWARDED: return m->UseRewarded();
    case AdFormat::REWARDED_INTERSTITIAL: return m->UseRewardedInterstitial();
    case AdFormat::APP_OPEN_AD: return m->UseAppOpenAd();
  }
  return false;
}

// Prepares pacing times and ad units, tells listeners that no format is loaded, then starts the
// SDK. Without a manager none of this happens.
void AdmobAdsSystem::InitAdsSystem() {
  const AdsManager* m = Manager();
  if (!m) return;
  const double now = engine::Time::time();
  // Placed one full interval in the past: at 12 s with an interval of 30 s this is -18, so at
  // start-up the whole interval has already elapsed.
  m_lastTimeFullScreenAdShown = now - m->TimeBetweenFullScreenAdShow();
  const double due = now - m->TimeBetweenAdRequests();
  m_lastTimeInterAdRequested = m_lastTimeRewardedAdRequested = due;
  m_lastTimeRewardedInterstitialAdRequested = m_lastTimeAppOpenAdRequested = due;
  mobileads::MobileAds::SetiOSAppPauseOnBackground(true);
  if (m->TestAds()) {
    // The record has one unit per phase; the same sample three times makes the phase irrelevant in
    // test mode.
    m_bannerID = {kSampleBanner, kSampleBanner, kSampleBanner};
    m_interstitialID = {kSampleInterstitial, kSampleInterstitial, kSampleInterstitial};
    m_rewardedID = kSampleRewarded;
    m_rewardedInterstitialID = kSampleRewardedInterstitial;
    m_appOpenAdID = kSampleAppOpen;
  } else {
    m_bannerID = m->AdmobBannerID();
    m_interstitialID = m->AdmobInterstitialID();
    m_rewardedID = m->AdmobRewardedID();
    m_rewardedInterstitialID = m->AdmobRewardedInterstitialID();
    m_appOpenAdID = m->AdmobAppOpenAdID();
  }
  if (OnAdStateChanged.HasHandlers()) {
    for (AdFormat format : {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED,
                            AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD})
      OnAdStateChanged(format, false);
  }
  InitGoogleMobileAdsSDK();
}

void AdmobAdsSystem::InitGoogleMobileAdsSDK() {
  // Only one start per run: the consent flow may ask again while the first
  // start is still waiting for the SDK.
  if (m_isSDKInitialized || m_initStarted) return;
  const AdsManager* m = Manager();
  if (!m) return;
  // Set only once a manager is found, so a call made too early can be repeated. m_isSDKInitialized
  // follows when the SDK answers.
  m_initStarted = true;
  Log("Initializing Google Mobile Ads...");
  mobileads::RequestConfiguration configuration;
  const bool childDirected = m->TagForChildDirectedTreatment();
  configuration.tagForChildDirectedTreatment =
      childDirected ? mobileads::TagForChildDirectedTreatment::True : mobileads::TagForChildDirectedTreatment::False;
  if (childDirected) configuration.maxAdContentRating = mobileads::MaxAdContentRating::G;
  MediatedNetworksUserConsent::SetConsent();
  mobileads::MobileAds::SetRequestConfiguration(configuration);
  auto life = life_;
  mobileads::MobileAds::Initialize([life](mobileads::InitializationStatus) {
    admob_detail::PostTo(life, [](AdmobAdsSystem& self) { self.OnSDKReady(); });
  });
}

void AdmobAdsSystem::OnSDKReady() {
  // The status is not looked at: a partly failed start still serves ads.
  Log("[OnGMAInitializedEvent]: version " + mobileads::MobileAds::Version());
  m_isSDKInitialized = true;
  // ShowBanner calls made before this point only recorded the wanted kind; it is acted on here.
  // The flag above must be set first, or ShowBanner would cancel again.
  if (m_currentBanner != BannerType::NONE) ShowBanner(m_currentBanner == BannerType::COLLAPSIBLE);
  if (OnSDKInitialized.HasHandlers()) OnSDKInitialized();
}

// Builds the request with optional extras: npa = 1 asks for non-personalised ads, and collapsible
// names the screen edge the banner is anchored to. Positions other than top and bottom get no
// collapsible entry.
mobileads::AdRequest AdmobAdsSystem::RequestBuilder(bool collapsibleBanner) const {
  mobileads::AdRequest request;
  std::map<std::string, std::string> extras;
  const AdsManager* m = Manager();
  if (m && m->TagForChildDirectedTreatment()) extras["npa"] = "1";
  if (collapsibleBanner && m) {
    if (m->AdmobBannerPosition() == mobileads::AdPosition::Bottom) extras["collapsible"] = "bottom";
    if (m->AdmobBannerPosition() == mobileads::AdPosition::Top) extras["collapsible"] = "top";
  }
  if (!extras.empty()) request.extras = std::move(extras);
  return request;
}

mobileads::AdSize AdmobAdsSystem::GetBannerSize() const {
  const AdsManager* m = Manager();
  if (m && m->AdmobBannerSize() == AdsManager::AdmobBannerSizeKind::ADAPTIVE) {
    const float dpi = engine::Device::dpi();
    // Converts pixels to density-independent units: 1080 pixels at 480 dpi give 360. Without a
    // known density the pixel width is used as it is.
    const int widthDp = dpi > 0 ? static_cast<int>(static_cast<float>(engine::Screen::width()) * 160.0f / dpi)
                                : engine::Screen::width();
    return mobileads::AdSize::AnchoredAdaptive(widthDp);
  }
  return AdsManager::IsTablet() ? mobileads::AdSize::Leaderboard() : mobileads::AdSize::Banner();
}

// Returns the banner's height as a fraction of the screen's height. A phone's standard banner at
// 480 dpi is 50 * 3 = 150 pixels, or about 0.078 of 1920; an adaptive one is taken as 90 * 3 =
// 270, which on 1080 would be 0.25 and is capped at 0.15.
float AdmobAdsSystem::BannerHeightFor(BannerSize size, bool tablet, float dpi, float screenHeightPixels) {
  // Written as a negation so that NaN is caught along with zero and negative heights.
  if (!(screenHeightPixels > 0)) return 0.0f;
  const float base = size == BannerSize::ADAPTIVE ? 90.0f : (tablet ? 90.0f : 50.0f);
  const float height = base * (dpi / 160.0f) / screenHeightPixels;
  return size == BannerSize::ADAPTIVE ? std::min(height, 0.15f) : height;
}

float AdmobAdsSystem::GetBannerHeight() const {
  const AdsManager* m = Manager();
  if (!m || !IsUsingAdFormat(AdFormat::BANNER)) return 0.0f;
  const auto size = m->AdmobBannerSize() == AdsManager::AdmobBannerSizeKind::ADAPTIVE ? BannerSize::ADAPTIVE
                                                                                       : BannerSize::STANDARD;
  return BannerHeightFor(size, AdsManager::IsTablet(), engine::Device::dpi(),
                         static_cast<float>(engine::Screen::height()));
}

// Records which kind of banner is wanted, then requests it if the SDK is ready and no banner is in
// progress. The wish outlives a call cancelled for either reason: OnSDKReady, OnBannerLoadedEvent
// and BannerRetry read it later.
void AdmobAdsSystem::ShowBanner(bool collapsible) {
  constexpr auto kBanner = AdLogContext::BANNER;
  if (!IsUsingAdFormat(AdFormat::BANNER)) {
    Log("Not using banners. Show banner cancelled", kBanner);
    return;
  }
  m_currentBanner = collapsible ? BannerType::COLLAPSIBLE : BannerType::NORMAL;
  Log("Banner ENABLED", kBanner);
  if (!m_isSDKInitialized) {
    Log("SDK not initialized. Show banner cancelled", kBanner);
    return;
  }
  // Covers a banner that is loading as well as one on screen. A different kind asked for now takes
  // effect with the next request.
  if (m_isBannerSystemRunning) {
    Log("Banner already requested (banner system running). Show banner cancelled", kBanner);
    return;
  }
  RequestBanner(collapsible);
}

// Creates a new view, wires its events and starts the load. m_isBannerSystemRunning stays set
// until BannerRetry or DestroyBanner clears it, which keeps a second request out meanwhile.
void AdmobAdsSystem::RequestBanner(bool collapsible) {
  if (!m_isSDKInitialized || m_isBannerSystemRunning) return;
  const AdsManager* m = Manager();
  if (!m) return;
  m_isBannerSystemRunning = true;
  Log("Requesting banner...", AdLogContext::BANNER);
  Log(PhaseName(m->CurrentAdPhase()), AdLogContext::BANNER);
  // The phase is read at request time, so a later phase change reaches the banner only with a new
  // request.
  const std::string& unit = AdUnitForPhase(m_bannerID, m->CurrentAdPhase());
  // The view before, if any, was torn down by the retry or by DestroyBanner.
  if (m_bannerAd) m_bannerAd->Destroy();
  m_bannerAd = std::make_unique<mobileads::BannerView>(unit, GetBannerSize(), m->AdmobBannerPosition());
  auto& events = m_bannerAd->events();
  auto life = life_;
  // Kept only to compare addresses, never followed, so it may outlive the view.
  const mobileads::BannerView* view = m_bannerAd.get();
  // Answers of a view that has been replaced since are not this banner's.
  auto current = [view](AdmobAdsSystem& self) { return self.m_bannerAd.get() == view; };
  events.loaded.Add([life, current] {
    admob_detail::PostTo(life, [current](AdmobAdsSystem& self) {
      if (current(self)) self.OnBannerLoadedEvent();
    });
  });
  events.loadFailed.Add([life, current](mobileads::AdError error) {
    admob_detail::PostTo(life, [current, text = error.ToString()](AdmobAdsSystem& self) {
      if (current(self)) self.OnBannerFailedEvent(text);
    });
  });
  events.impression.Add([life] {
    admob_detail::PostTo(life, [](AdmobAdsSystem& self) { self.Log("[Banner.OnImpressionEvent]", AdLogContext::BANNER); });
  });
  events.clicked.Add([life] {
    admob_detail::PostTo(life, [](AdmobAdsSystem& self) {
      self.Log("[Banner.OnClickedEvent]", AdLogContext::BANNER);
      self.m_appPausedInternally = true;
      if (OnBannerClicked.HasHandlers()) OnBannerClicked();
    });
  });
  events.opened.Add([life] {
    admob_detail::PostTo(life, [](AdmobAdsSystem& self) { self.Log("[Banner.OnOpenedEvent]", AdLogContext::BANNER); });
  });
  events.closed.Add([life] {
    admob_detail::PostTo(life, [](AdmobAdsSystem& self) { self.Log("[Banner.OnClosedEvent]", AdLogContext::BANNER); });
  });
  const std::string adapter = m_bannerAd->GetResponseInfo().mediationAdapterClassName;
  events.paid.Add([life, adapter](mobileads::AdValue value) {
    admob_detail::PostTo(life, [value, adapter](AdmobAdsSystem& self) {
      self.Log("[Banner.OnPaidEvent]", AdLogContext::BANNER);
      if (OnPaidEvent.HasHandlers()) OnPaidEvent(value, adapter);
    });
  });
  // Loading starts after the handlers are attached, so that they are there for its answer.
  m_bannerAd->LoadAd(RequestBuilder(collapsible));
  TakeSlot(AdFormat::BANNER);
}

// Marks the banner ready and shows it if it is still wanted. AdMob can refresh banners by itself,
// so this may run again while one is showing; it is then not shown a second time.
void AdmobAdsSystem::OnBannerLoadedEvent() {
  Log("[Banner.OnLoadedEvent]", AdLogContext::BANNER);
  m_isBannerLoaded = true;
  if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(AdFormat::BANNER, true);
  // Another format may hold the slot, so it is freed only when it is the banner's.
  if (m_currentRequest == AdFormat::BANNER) m_currentRequest.reset();
  if (OnBannerLoaded.HasHandlers()) OnBannerLoaded();
  if (m_currentBanner != BannerType::NONE && !m_isBannerShowing) ShowLoadedBanner();
}

// A failed load starts BannerRetry unless a banner is on screen; a failed refresh leaves that one
// and its view in place.
void AdmobAdsSystem::OnBannerFailedEvent(const std::string& error) {
  Log("[Banner.OnFailedToLoadEvent]: " + error, AdLogContext::BANNER);
  if (m_currentRequest == AdFormat::BANNER) m_currentRequest.reset();
  if (OnBannerFailedToLoad.HasHandlers()) OnBannerFailedToLoad();
  if (!m_isBannerShowing) {
    // Ends an earlier retry first, so two cannot run side by side.
    if (m_bannerRequest.Running()) StopCoroutine(m_bannerRequest);
    m_bannerRequest = StartCoroutine(BannerRetry());
  }
}

void AdmobAdsSystem::ShowLoadedBanner() {
  constexpr auto kBanner = AdLogContext::BANNER;
  if (!IsUsingAdFormat(AdFormat::BANNER)) return Log("Not using banners. Show loaded banner cancelled", kBanner);
  if (m_currentBanner == BannerType::NONE) return Log("Banner should not be shown. Show loaded banner cancelled", kBanner);
  if (!m_isSDKInitialized) return Log("SDK not initialized. Show loaded banner cancelled", kBanner);
  if (!m_isBannerSystemRunning) return Log("Banner system NOT running. Show loaded banner cancelled", kBanner);
  if (!m_isBannerLoaded) return Log("Banner is NOT loaded...", kBanner);
  Log("Banner is loaded -> Showing loaded banner...", kBanner);
  if (m_bannerAd) m_bannerAd->Show();
  m_isBannerShowing = true;
  if (OnBannerShown.HasHandlers()) OnBannerShown();
}

// With m_bannerAd empty, load answers still queued from the old view fail the comparison made in
// RequestBanner and are dropped.
void AdmobAdsSystem::TearDownBannerView() {
  if (!m_bannerAd) return;
  m_bannerAd->Destroy();
  m_bannerAd.reset();
  // A destroyed view never answers its load: the slot it held is free.
  if (m_currentRequest == AdFormat::BANNER) m_currentRequest.reset();
}

// Takes the failed banner down, waits out the request spacing and then for the load slot to be
// free, and asks again. The running flag is cleared at the start because RequestBanner refuses
// while it is set. A ShowBanner during the wait may get in first; the request at the end then does
// nothing.
engine::Coroutine AdmobAdsSystem::BannerRetry() {
  Log("Banner temporarily DISABLED", AdLogContext::BANNER);
  m_isBannerSystemRunning = false;
  m_isBannerShowing = false;
  TearDownBannerView();
  m_isBannerLoaded = false;
  if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(AdFormat::BANNER, false);
  const AdsManager* m = Manager();
  co_await engine::WaitForSeconds{m ? m->TimeBetweenAdRequests() : 5.0f};
  while (m_currentRequest) co_await engine::WaitForSeconds{1.0f};
  // The wish is read after the waits, so the kind asked for most recently is used.
  if (m_currentBanner != BannerType::NONE) RequestBanner(m_currentBanner == BannerType::COLLAPSIBLE);
}

// Withdraws the wish for a banner, stops any retry and resets the banner flags. Listeners hear
// that the banner is gone before its view is destroyed.
void AdmobAdsSystem::DestroyBanner() {
  if (m_bannerRequest.Running()) StopCoroutine(m_bannerRequest);
  m_bannerRequest = {};
  m_currentBanner = BannerType::NONE;
  Log("Banner DISABLED", AdLogContext::BANNER);
  m_isBannerSystemRunning = false;
  m_isBannerShowing = false;
  m_isBannerLoaded = false;
  if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(AdFormat::BANNER, false);
  // RequestBanner creates no view before the SDK is ready, and with the wish cleared OnSDKReady
  // will not ask for one.
  if (!m_isSDKInitialized) return;
  Log("Banner destroyed", AdLogContext::BANNER);
  TearDownBannerView();
}

}  // namespace Zelquin
