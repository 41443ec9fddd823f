// The mediation SDK's callbacks: handed to the main thread, then turned into
// the back-end's state, log lines and events.
#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/LevelPlayAdsSystem.hpp"
#include "sdk/mediation/Mediation.hpp"

namespace Zelquin {
namespace {

using sdk::mediation::ImpressionData;
using sdk::mediation::MediationError;
using sdk::mediation::Mediation;

// Without a manager the spacing falls back to 5 seconds, so a callback that runs while none is set
// can still work out its times.
float RequestSpacing() { return AdsManager::Instance ? AdsManager::Instance->TimeBetweenAdRequests() : 5.0f; }
double Now() { return engine::Time::time(); }

// Adds `handler` to `event`: the SDK thread only posts; the back-end, looked
// up by id on the main thread, may be gone by then.
template <class... Args, class Handler>
std::function<void()> Hook(sdk::SdkEvent<Args...>& event, engine::ObjectId self, Handler handler) {
  // Two hops: the SDK thread runs the outer lambda, which only queues the inner one. The arguments
  // are captured by value because a reference into the SDK's data could be dead by the time the
  // queue runs. The id stands in for `this` for the same reason: the lookup yields null once the
  // back-end is gone, and the call is skipped.
  const auto id = event.Add([self, handler](Args... args) {
    engine::MainThreadQueue::Post([self, handler, args...] {
      if (auto* backend = dynamic_cast<LevelPlayAdsSystem*>(engine::ObjectTable::Find(self))) (backend->*handler)(args...);
    });
  });
  // The remover holds a reference to the SDK's own event list, so it may be called only while that
  // SDK lives; Unsubscribe checks this first.
  return [&event, id] { event.Remove(id); };
}

}  // namespace

// Subscribing again to the same SDK does nothing; a second set of hooks would run every handler
// twice and count each fill twice. A different SDK first has the old hooks taken off.
void LevelPlayAdsSystem::Subscribe(Mediation& sdk) {
  if (m_subscribedSdk == &sdk) return;
  Unsubscribe();
  m_subscribedSdk = &sdk;
  auto& e = sdk.events;
  const engine::ObjectId self = id();
  using B = LevelPlayAdsSystem;
  // In the SDK's order of callbacks; kept until the back-end goes.
  m_unsubscribe = {
      Hook(e.initialized, self, &B::OnSdkReady),
      Hook(e.impressionData, self, &B::OnImpressionData),
      Hook(e.bannerLoaded, self, &B::OnBannerLoadedSdk),
      Hook(e.bannerLoadFailed, self, &B::OnBannerLoadFailedSdk),
      Hook(e.bannerClicked, self, &B::OnBannerClickedSdk),
      Hook(e.bannerScreenPresented, self, &B::OnBannerScreenPresentedSdk),
      Hook(e.bannerScreenDismissed, self, &B::OnBannerScreenDismissedSdk),
      Hook(e.bannerLeftApplication, self, &B::OnBannerLeftApplicationSdk),
      Hook(e.interstitialReady, self, &B::OnInterstitialReadySdk),
      Hook(e.interstitialLoadFailed, self, &B::OnInterstitialLoadFailedSdk),
      Hook(e.interstitialOpened, self, &B::OnInterstitialOpenedSdk),
      Hook(e.interstitialClicked, self, &B::OnInterstitialClickedSdk),
      Hook(e.interstitialShowSucceeded, self, &B::OnInterstitialShowSucceededSdk),
      Hook(e.interstitialShowFailed, self, &B::OnInterstitialShowFailedSdk),
      Hook(e.interstitialClosed, self, &B::OnInterstitialClosedSdk),
      Hook(e.rewardedOpened, self, &B::OnRewardedOpenedSdk),
      Hook(e.rewardedClosed, self, &B::OnRewardedClosedSdk),
      Hook(e.rewardedAvailable, self, &B::OnRewardedAvailableSdk),
      Hook(e.rewardedUnavailable, self, &B::OnRewardedUnavailableSdk),
      Hook(e.rewardedShowFailed, self, &B::OnRewardedShowFailedSdk),
      Hook(e.rewardedRewarded, self, &B::OnRewardedRewardedSdk),
      Hook(e.rewardedClicked, self, &B::OnRewardedClickedSdk),
  };
}

void LevelPlayAdsSystem::Unsubscribe() {
  // With the run's services gone the lists went with them; the SDK's own
  // instance tells whether it still lives.
  if (m_subscribedSdk && m_subscribedSdk == Mediation::Instance()) {
    // This stops new posts only. A callback already queued still runs if the back-end is found by
    // its id at that time.
    for (auto& remove : m_unsubscribe) remove();
  }
  // The removers are dropped even when they were not called, since their event references are
  // useless once the SDK is gone. The null pointer lets a later Subscribe start afresh.
  m_unsubscribe.clear();
  m_subscribedSdk = nullptr;
}

void LevelPlayAdsSystem::OnImpressionData(const ImpressionData& data) { OnImpressionDataReady.Raise(data); }

// Banner.

void LevelPlayAdsSystem::OnBannerLoadedSdk() {
  Log("[Banner.OnLoadedEvent]", AdLogContext::BANNER);
  ClearRequest(AdFormat::BANNER);
  // Every load counts as a fill, whether or not a request was noted for it. Metrics keeps the
  // figures consistent: with 1 request and 1 fill, a second load makes 2 fills and lifts the
  // requests to 2.
  Count(AdFormat::BANNER, Metrics::AdMetric::FILL);
  OnAdStateChanged.Raise(AdFormat::BANNER, true);
  OnBannerLoaded.Raise();
  // Set between the two events, so a listener of OnBannerShown already sees IsBannerShowing()
  // return true, while on a first load a listener of OnBannerLoaded still sees false.
  m_isBannerShowing = true;
  OnBannerShown.Raise();
}

void LevelPlayAdsSystem::OnBannerLoadFailedSdk(const MediationError& error) {
  Log("[Banner.OnFailedToLoadEvent]: " + error.description, AdLogContext::BANNER);
  ClearRequest(AdFormat::BANNER);
  Count(AdFormat::BANNER, Metrics::AdMetric::NOFILL);
  OnBannerFailedToLoad.Raise();
  // A load can also fail while an earlier banner is up; the flag is then still true and no retry
  // is started.
  if (!m_isBannerShowing) m_bannerRequest = StartCoroutine(BannerRetry());
}

void LevelPlayAdsSystem::OnBannerClickedSdk() {
  Log("[Banner.OnAdClickedEvent]", AdLogContext::BANNER);
  OnBannerClicked.Raise();
}

// The next three callbacks only log; the banner's state and its events do not depend on them.
void LevelPlayAdsSystem::OnBannerScreenPresentedSdk() { Log("[Banner.OnAdScreenPresentedEvent]", AdLogContext::BANNER); }
void LevelPlayAdsSystem::OnBannerScreenDismissedSdk() { Log("[Banner.OnAdScreenDismissedEvent]", AdLogContext::BANNER); }
void LevelPlayAdsSystem::OnBannerLeftApplicationSdk() { Log("[Banner.OnAdLeftApplicationEvent]", AdLogContext::BANNER); }

// Interstitial.

void LevelPlayAdsSystem::OnInterstitialReadySdk() {
  Log("[Interstitial.OnAdReadyEvent]", AdLogContext::INTERSTITIAL);
  // Counted only while an interstitial is the current request. A ready event at another time still
  // raises the events below but leaves the metrics alone.
  if (m_currentRequest == AdFormat::INTERSTITIAL) Count(AdFormat::INTERSTITIAL, Metrics::AdMetric::FILL);
  OnAdStateChanged.Raise(AdFormat::INTERSTITIAL, true);
  OnInterstitialLoaded.Raise();
  ClearRequest(AdFormat::INTERSTITIAL);
}

void LevelPlayAdsSystem::OnInterstitialLoadFailedSdk(const MediationError& error) {
  Log("[Interstitial.OnFailedToLoadEvent]: " + error.ToString(), AdLogContext::INTERSTITIAL);
  if (m_currentRequest == AdFormat::INTERSTITIAL) Count(AdFormat::INTERSTITIAL, Metrics::AdMetric::NOFILL);
  OnAdStateChanged.Raise(AdFormat::INTERSTITIAL, false);
  ClearRequest(AdFormat::INTERSTITIAL);
}

void LevelPlayAdsSystem::OnInterstitialOpenedSdk() {
  Log("[Interstitial.OnAdOpenedEvent]", AdLogContext::INTERSTITIAL);
  // An opened ad is used up, so the format is reported as no longer available here, before the ad
  // is closed.
  OnAdStateChanged.Raise(AdFormat::INTERSTITIAL, false);
}

void LevelPlayAdsSystem::OnInterstitialClickedSdk() {
  Log("[Interstitial.OnAdClickedEvent]", AdLogContext::INTERSTITIAL);
  OnInterstitialClicked.Raise();
  // Backdates the last request by one full spacing, so the wait counts as already over. At time
  // 100 with a spacing of 5 it becomes 95.
  m_lastTimeInterAdRequested = Now() - RequestSpacing();
}

void LevelPlayAdsSystem::OnInterstitialShowSucceededSdk() {
  Log("[Interstitial.OnAdShowSucceededEvent]", AdLogContext::INTERSTITIAL);
}

void LevelPlayAdsSystem::OnInterstitialShowFailedSdk(const MediationError& error) {
  // Only the flag is reset. The time of the last full-screen ad stays as it was, unlike on a
  // close.
  m_interstitialShowing = false;
  Log("[Interstitial.OnAdShowFailedEvent]: " + error.ToString(), AdLogContext::INTERSTITIAL);
}

void LevelPlayAdsSystem::OnInterstitialClosedSdk() {
  Log("[Interstitial.OnClosedEvent]", AdLogContext::INTERSTITIAL);
  // The time and the flag are set before the event goes out, so a listener of OnInterstitialClosed
  // finds the back-end already out of the showing state.
  m_lastTimeFullScreenAdShown = Now();
  m_interstitialShowing = false;
  OnInterstitialClosed.Raise();
}

// Rewarded.

void LevelPlayAdsSystem::OnRewardedOpenedSdk() {
  Log("[Rewarded.OnAdOpenedEvent]", AdLogContext::REWARDED);
  OnAdStateChanged.Raise(AdFormat::REWARDED, false);
}

void LevelPlayAdsSystem::OnRewardedClosedSdk() {
  Log("[Rewarded.OnAdClosedEvent]", AdLogContext::REWARDED);
  // Interstitial and rewarded closes write the same field, so it holds the latest close of either
  // format.
  m_lastTimeFullScreenAdShown = Now();
  m_rewardedShowing = false;
  m_lastTimeRewardedAdRequested = Now() - RequestSpacing();
}

void LevelPlayAdsSystem::OnRewardedAvailableSdk() {
  Log("[Rewarded.OnAdAvailable]", AdLogContext::REWARDED);
  // Rewarded ads are tracked by their own flag, not by m_currentRequest. It is read here and
  // cleared at the end, so one request gives at most one fill or no-fill; a repeated availability
  // event only raises the events again.
  if (m_rewardedRequested) Count(AdFormat::REWARDED, Metrics::AdMetric::FILL);
  OnAdStateChanged.Raise(AdFormat::REWARDED, true);
  OnRewardedLoaded.Raise();
  m_rewardedRequested = false;
}

void LevelPlayAdsSystem::OnRewardedUnavailableSdk() {
  Log("[Rewarded.OnAdUnavailable]", AdLogContext::REWARDED);
  if (m_rewardedRequested) Count(AdFormat::REWARDED, Metrics::AdMetric::NOFILL);
  OnAdStateChanged.Raise(AdFormat::REWARDED, false);
  m_rewardedRequested = false;
}

void LevelPlayAdsSystem::OnRewardedShowFailedSdk(const MediationError& error) {
  m_rewardedShowing = false;
  Log("[Rewarded.OnAdShowFailedEvent]: " + error.ToString(), AdLogContext::REWARDED);
}

void LevelPlayAdsSystem::OnRewardedRewardedSdk(const sdk::mediation::Placement&) {
  // Cleared here as well as on close, so the two callbacks may come in either order. The times are
  // left to the close, and the placement is ignored: each reward raises the same event.
  m_rewardedShowing = false;
  Log("[Rewarded.OnAdRewardedEvent]", AdLogContext::REWARDED);
  OnRewardEarned.Raise();
}

void LevelPlayAdsSystem::OnRewardedClickedSdk() {
  Log("[Rewarded.OnAdClickedEvent]", AdLogContext::REWARDED);
  OnRewardedClicked.Raise();
}

}  // namespace Zelquin
