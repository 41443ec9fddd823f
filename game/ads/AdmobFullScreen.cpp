// The AdMob back-end's full-screen formats: the per-frame request scheduler,
// loads with their guards, shows, the shown ads' events and the return to
// the foreground.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Clock.hpp"
#include "engine/core/Time.hpp"
#include "game/ads/AdPhases.hpp"
#include "game/ads/AdmobAdsSystem.hpp"
#include "game/ads/AdmobMainThread.hpp"

namespace Zelquin {

namespace mobileads = sdk::mobileads;

namespace {

// Keeps an ad loaded for each full-screen format in use, shows it on request and reports what
// happens to it. Update first gives up a load that has hung, then lets the scheduler start what is
// missing and due. Interstitial and app-open loads share one slot with the banner, while the two
// rewarded formats have a flag each and load alongside. A load's answer stores the ad and
// subscribes to its events. A show sets the format's showing flag, which holds back the next load;
// the closing event clears it and makes a new load due.
const char* Prefix(AdFormat format) {
  switch (format) {
    case AdFormat::INTERSTITIAL: return "Interstitial";
    case AdFormat::REWARDED: return "Rewarded";
    case AdFormat::REWARDED_INTERSTITIAL: return "RewardedInterstitial";
    case AdFormat::APP_OPEN_AD: return "AppOpenAd";
    case AdFormat::BANNER: break;
  }
  return "Banner";
}

AdLogContext ContextOf(AdFormat format) {
  switch (format) {
    case AdFormat::BANNER: return AdLogContext::BANNER;
    case AdFormat::INTERSTITIAL: return AdLogContext::INTERSTITIAL;
    case AdFormat::REWARDED: return AdLogContext::REWARDED;
    case AdFormat::REWARDED_INTERSTITIAL: return AdLogContext::REWARDED_INTERSTITIAL;
    case AdFormat::APP_OPEN_AD: return AdLogContext::APP_OPEN_AD;
  }
  return AdLogContext::GENERAL;
}

// INTERSTITIAL with "OnClosedEvent" gives "[Interstitial.OnClosedEvent]".
std::string Bracketed(AdFormat format, const char* event) { return fmt::format("[{}.{}]", Prefix(format), event); }

// Holding an ad is not enough, since the SDK can refuse to show one it has already used. A null
// pointer and a refused ad both count as not loaded.
template <class Ad>
bool CanShow(const std::shared_ptr<Ad>& ad) {
  return ad && ad->CanShowAd();
}

}  // namespace

// The time-out runs first, so the scheduler sees the freed slot and the moved request times in the
// same frame.
void AdmobAdsSystem::Update() {
  TimeOutSlot();
  if (m_isSDKInitialized) RequestScheduler();
}

// Compares seconds of game time, and the spacing must be exceeded, not just reached. The stamps
// start at 0, so with a spacing of 5 the first load waits until the game time is past 5. A stamp
// in the future, as TimeOutSlot writes, lengthens the wait. Without a manager nothing is due.
bool AdmobAdsSystem::Due(double lastRequested) const {
  const AdsManager* m = Manager();
  return m && engine::Time::time() - lastRequested > m->TimeBetweenAdRequests();
}

void AdmobAdsSystem::RequestScheduler() {
  const AdsManager* m = Manager();
  if (!m) return;
  // The NO_ADS phase holds back interstitial and app-open loads only; the rewarded formats below
  // are requested in that phase too.
  if (!m_currentRequest && m->CurrentAdPhase() != AdPhase::NO_ADS) {
    // The showing flag is needed because an ad on screen may no longer count as showable, and
    // RequestInterstitial would then destroy it.
    if (IsUsingAdFormat(AdFormat::INTERSTITIAL) && Due(m_lastTimeInterAdRequested) && !m_currentRequest &&
        !CanShow(m_interstitialAd) && !m_interstitialShowing)
      RequestInterstitial();
    // The slot is tested again because RequestInterstitial may just have taken it; the app-open
    // load then waits for a later frame.
    if (IsUsingAdFormat(AdFormat::APP_OPEN_AD) && Due(m_lastTimeAppOpenAdRequested) && !m_currentRequest &&
        !IsAppOpenAdLoaded() && !m_appOpenShowing)
      RequestAppOpenAd();
  }
  // Rewarded loads do not use the slot, so both kinds can run beside each other and beside a load
  // that holds it.
  if (IsUsingAdFormat(AdFormat::REWARDED) && Due(m_lastTimeRewardedAdRequested) && !m_rewardedRequested &&
      !CanShow(m_rewardedAd) && !m_rewardedShowing)
    RequestRewardedAd();
  if (IsUsingAdFormat(AdFormat::REWARDED_INTERSTITIAL) && Due(m_lastTimeRewardedInterstitialAdRequested) &&
      !m_rewardedInterstitialRequested && !CanShow(m_rewardedInterstitialAd) && !m_rewardedInterstitialShowing)
    RequestRewardedInterstitialAd();
}

// --- the shared slot -------------------------------------------------------

void AdmobAdsSystem::TakeSlot(AdFormat format) {
  m_currentRequest = format;
  m_currentRequestSince = engine::Time::time();
  // The loads in this file call TakeSlot right after the SDK's Load, whose callback already
  // carries the number this increment produces. The answer must run after it: earlier, ReleaseSlot
  // would find no matching slot, and the slot would then stay taken until the time-out.
  ++m_slotTicket;
}

// Frees the slot for the answer of the load that holds it; the late answer
// of a load already given up must not free a newer load's slot.
bool AdmobAdsSystem::ReleaseSlot(AdFormat format, std::uint64_t ticket) {
  // The format alone cannot tell two loads of one format apart. If the load with ticket 3 is given
  // up, TimeOutSlot moves the count to 4 and the next load takes 5, so a late answer carrying 3 is
  // refused.
  if (m_currentRequest != format || ticket != m_slotTicket) return false;
  m_currentRequest.reset();
  return true;
}

void AdmobAdsSystem::TimeOutSlot() {
  // Only ages below the limit are spared, so a load exactly 60 s old is given up.
  if (!m_currentRequest || engine::Time::time() - m_currentRequestSince < kSlotLoadTimeoutSeconds) return;
  const AdFormat format = *m_currentRequest;
  m_currentRequest.reset();
  ++m_slotTicket;
  // The slot then stays free for one request spacing, so a waiting banner
  // retry (which looks once a second) gets it; next the other full-screen
  // format has its turn, and the one given up comes last.
  const double now = engine::Time::time();
  const AdsManager* m = Manager();
  const double spacing = m ? m->TimeBetweenAdRequests() : 5.0;
  double& other = format == AdFormat::INTERSTITIAL ? m_lastTimeAppOpenAdRequested : m_lastTimeInterAdRequested;
  // With a spacing of 5 and an interstitial given up at 100, app-open is stamped 100 and is due
  // after 105, while the interstitial is stamped 105 and is due after 110. The max keeps a later
  // stamp that an earlier time-out may have left.
  other = std::max(other, now);
  if (format == AdFormat::INTERSTITIAL) m_lastTimeInterAdRequested = now + spacing;
  if (format == AdFormat::APP_OPEN_AD) m_lastTimeAppOpenAdRequested = now + spacing;
  Log(fmt::format("[{}.OnFailedToLoadEvent]: no answer after {} s; request given up", Prefix(format),
                  static_cast<int>(kSlotLoadTimeoutSeconds)),
      ContextOf(format));
  if (format == AdFormat::BANNER) {
    // As a failed banner load: torn down and asked for again after the wait.
    if (OnBannerFailedToLoad.HasHandlers()) OnBannerFailedToLoad();
    // With a banner already on screen no retry is started. Otherwise a retry still running is
    // stopped first, so that two do not run side by side.
    if (!m_isBannerShowing) {
      if (m_bannerRequest.Running()) StopCoroutine(m_bannerRequest);
      m_bannerRequest = StartCoroutine(BannerRetry());
    }
    return;
  }
  if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(format, false);
}

// --- loads -----------------------------------------------------------------

template <class Ad>
void AdmobAdsSystem::Subscribe(const std::shared_ptr<Ad>& ad, AdFormat format) {
  // The handlers hold life and the format, not this, because the ad and its handlers can outlive
  // the component.
  auto life = life_;
  auto& e = ad->events;
  e.opened.Add([life, format] { admob_detail::PostTo(life, [format](AdmobAdsSystem& s) { s.OnOpened(format); }); });
  e.failedToShow.Add([life, format](mobileads::AdError error) {
    // The error becomes text inside the SDK's callback, so only a string has to cross to the main
    // thread.
    admob_detail::PostTo(life, [format, text = error.ToString()](AdmobAdsSystem& s) { s.OnFailedToShow(format, text); });
  });
  e.impression.Add([life, format] {
    admob_detail::PostTo(life, [format](AdmobAdsSystem& s) {
      s.Log(Bracketed(format, "OnDidRecordImpressionEvent"), ContextOf(format));
    });
  });
  e.closed.Add([life, format] { admob_detail::PostTo(life, [format](AdmobAdsSystem& s) { s.OnClosed(format); }); });
  e.clicked.Add([life, format] { admob_detail::PostTo(life, [format](AdmobAdsSystem& s) { s.OnClicked(format); }); });
  // The adapter name is read once, when the ad has loaded, and kept in the paid handler, so each
  // payment for this ad reports the same adapter.
  const std::string adapter = ad->GetResponseInfo().mediationAdapterClassName;
  e.paid.Add([life, format, adapter](mobileads::AdValue value) {
    admob_detail::PostTo(life, [format, adapter, value](AdmobAdsSystem& s) { s.OnPaid(format, value, adapter); });
  });
}

void AdmobAdsSystem::RequestInterstitial() {
  constexpr auto kContext = AdLogContext::INTERSTITIAL;
  // The scheduler has already tested the format, the held ad and the slot; here the tests also log
  // why a request is turned down. The load relies on them: a second load would take over the slot,
  // and the first one's answer could no longer free it.
  if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Request interstitial cancelled", kContext);
  if (!IsUsingAdFormat(AdFormat::INTERSTITIAL))
    return Log("Interstitial is not enabled. Request interstitial cancelled", kContext);
  if (CanShow(m_interstitialAd)) return Log("Interstitial already loaded. Request interstitial cancelled", kContext);
  if (m_currentRequest) return Log("Interstitial already requested and waiting for response", kContext);
  const AdsManager* m = Manager();
  if (!m) return;
  Log("Requesting interstitial...", kContext);
  // Stamped at the request and not at the answer, so after a failure the next try comes no sooner
  // than one spacing after this one was sent.
  m_lastTimeInterAdRequested = engine::Time::time();
  // An ad still held here can no longer be shown, for example because it was used. Destroy lets
  // the SDK release it before the pointer goes.
  if (m_interstitialAd) m_interstitialAd->Destroy();
  m_interstitialAd.reset();
  Log(PhaseName(m->CurrentAdPhase()), kContext);
  // The phase is read at the moment of the request, so the unit is the one for the phase in which
  // the ad is asked for.
  const std::string unit = AdUnitForPhase(m_interstitialID, m->CurrentAdPhase());
  // This is the number TakeSlot will give the load: with the count at 7 the callback carries 8,
  // and TakeSlot then raises the count to 8.
  const std::uint64_t ticket = m_slotTicket + 1;
  auto life = life_;
  mobileads::InterstitialAd::Load(
      unit, RequestBuilder(false),
      [life, ticket](std::shared_ptr<mobileads::InterstitialAd> ad, std::optional<mobileads::AdError> error) {
        admob_detail::PostTo(life, [ad, ticket, text = error ? std::optional(error->ToString()) : std::nullopt](
                                       AdmobAdsSystem& s) {
          constexpr auto f = AdFormat::INTERSTITIAL;
          // The slot is released before the outcome is looked at, so a failed load does not keep
          // the other formats waiting.
          s.ReleaseSlot(f, ticket);
          // A null ad without an error is a failure too, logged with an empty reason.
          if (!ad || text) {
            s.Log("[Interstitial.OnFailedToLoadEvent]: " + text.value_or(""), AdLogContext::INTERSTITIAL);
            // The event slots are static, which is why a lambda without this can name them
            // directly.
            if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(f, false);
            return;
          }
          // A load given up by the time-out still brings a usable ad.
          s.m_interstitialAd = ad;
          // Subscribing comes before the loaded events, because one of their handlers may show the
          // ad at once and its opening must not be missed.
          s.Subscribe(ad, f);
          s.Log("[Interstitial.OnLoadedEvent]", AdLogContext::INTERSTITIAL);
          if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(f, true);
          if (OnInterstitialLoaded.HasHandlers()) OnInterstitialLoaded();
        });
      });
  TakeSlot(AdFormat::INTERSTITIAL);
}

void AdmobAdsSystem::RequestAppOpenAd() {
  constexpr auto kContext = AdLogContext::APP_OPEN_AD;
  // Whether the SDK is ready is not tested here; Update does that before it runs the scheduler.
  if (!IsUsingAdFormat(AdFormat::APP_OPEN_AD))
    return Log("OpenAppAd is not enabled. Request AppOpenAd cancelled", kContext);
  if (IsAppOpenAdLoaded()) return Log("OpenAppAd already loaded. Request AppOpenAd cancelled", kContext);
  if (m_currentRequest) return Log("AppOpenAd already requested and waiting for response", kContext);
  Log("Requesting App Open Ad...", kContext);
  m_lastTimeAppOpenAdRequested = engine::Time::time();
  // The ad destroyed here may be one the SDK would still show but that has passed the age limit in
  // IsAppOpenAdLoaded.
  if (m_appOpenAd) m_appOpenAd->Destroy();
  m_appOpenAd.reset();
  const std::uint64_t ticket = m_slotTicket + 1;
  auto life = life_;
  mobileads::AppOpenAd::Load(
      m_appOpenAdID, RequestBuilder(false),
      [life, ticket](std::shared_ptr<mobileads::AppOpenAd> ad, std::optional<mobileads::AdError> error) {
        admob_detail::PostTo(life, [ad, ticket, text = error ? std::optional(error->ToString()) : std::nullopt](
                                       AdmobAdsSystem& s) {
          constexpr auto f = AdFormat::APP_OPEN_AD;
          s.ReleaseSlot(f, ticket);
          if (!ad || text) {
            s.Log("[AppOpenAd.OnFailedToLoadEvent]: " + text.value_or(""), AdLogContext::APP_OPEN_AD);
            if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(f, false);
            return;
          }
          s.m_appOpenAd = ad;
          // The age limit counts from here in wall-clock time, so hours spent in the background
          // count as well.
          s.m_appOpenAdLoadTime = engine::Clock::UtcNow();
          s.Subscribe(ad, f);
          s.Log("[AppOpenAd.OnLoadedEvent]", AdLogContext::APP_OPEN_AD);
          if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(f, true);
          if (OnAppOpenAdLoaded.HasHandlers()) OnAppOpenAdLoaded();
        });
      });
  TakeSlot(AdFormat::APP_OPEN_AD);
}

void AdmobAdsSystem::RequestRewardedAd() {
  constexpr auto kContext = AdLogContext::REWARDED;
  if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Request rewarded ad cancelled", kContext);
  if (!IsUsingAdFormat(AdFormat::REWARDED)) return Log("Rewarded is not enabled. Request rewarded cancelled", kContext);
  // An ad already loaded does not stop this request. The scheduler tests for that beforehand; a
  // direct call would destroy a usable ad and load another.
  if (m_rewardedRequested) return Log("Rewarded ad already requested and waiting for response", kContext);
  Log("Requesting rewarded ad...", kContext);
  m_lastTimeRewardedAdRequested = engine::Time::time();
  if (m_rewardedAd) m_rewardedAd->Destroy();
  m_rewardedAd.reset();
  auto life = life_;
  mobileads::RewardedAd::Load(
      m_rewardedID, RequestBuilder(false),
      [life](std::shared_ptr<mobileads::RewardedAd> ad, std::optional<mobileads::AdError> error) {
        admob_detail::PostTo(life, [ad, text = error ? std::optional(error->ToString()) : std::nullopt](
                                       AdmobAdsSystem& s) {
          constexpr auto f = AdFormat::REWARDED;
          // Cleared on success and failure alike, since the scheduler asks for no further rewarded
          // ad while it is set.
          s.m_rewardedRequested = false;
          if (!ad || text) {
            s.Log("[Rewarded.OnFailedToLoadEvent]: " + text.value_or(""), AdLogContext::REWARDED);
            if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(f, false);
            return;
          }
          s.m_rewardedAd = ad;
          s.Subscribe(ad, f);
          s.Log("[Rewarded.OnLoadedEvent]", AdLogContext::REWARDED);
          if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(f, true);
          if (OnRewardedLoaded.HasHandlers()) OnRewardedLoaded();
        });
      });
  // The posted answer has to run after this line; otherwise the flag would be set with no answer
  // left to clear it.
  m_rewardedRequested = true;
}

void AdmobAdsSystem::RequestRewardedInterstitialAd() {
  constexpr auto kContext = AdLogContext::REWARDED_INTERSTITIAL;
  if (!m_isSDKInitialized)
    return Log("Admob SDK not initialized. Request rewarded interstitial ad cancelled", kContext);
  if (!IsUsingAdFormat(AdFormat::REWARDED_INTERSTITIAL))
    return Log("Rewarded is not enabled. Request rewarded interstitial cancelled", kContext);
  // This format has a flag and a stamp of its own, so it can be loading while a rewarded ad is
  // loading too.
  if (m_rewardedInterstitialRequested) return Log("Rewarded ad already requested and waiting for response", kContext);
  Log("Requesting rewarded interstitial ad...", kContext);
  m_lastTimeRewardedInterstitialAdRequested = engine::Time::time();
  if (m_rewardedInterstitialAd) m_rewardedInterstitialAd->Destroy();
  m_rewardedInterstitialAd.reset();
  auto life = life_;
  mobileads::RewardedInterstitialAd::Load(
      m_rewardedInterstitialID, RequestBuilder(false),
      [life](std::shared_ptr<mobileads::RewardedInterstitialAd> ad, std::optional<mobileads::AdError> error) {
        admob_detail::PostTo(life, [ad, text = error ? std::optional(error->ToString()) : std::nullopt](
                                       AdmobAdsSystem& s) {
          constexpr auto f = AdFormat::REWARDED_INTERSTITIAL;
          s.m_rewardedInterstitialRequested = false;
          if (!ad || text) {
            s.Log("[RewardedInterstitial.OnFailedToLoadEvent]: " + text.value_or(""),
                  AdLogContext::REWARDED_INTERSTITIAL);
            if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(f, false);
            return;
          }
          s.m_rewardedInterstitialAd = ad;
          s.Subscribe(ad, f);
          s.Log("[RewardedInterstitial.OnLoadedEvent]", AdLogContext::REWARDED_INTERSTITIAL);
          if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(f, true);
          if (OnRewardedInterstitialLoaded.HasHandlers()) OnRewardedInterstitialLoaded();
        });
      });
  m_rewardedInterstitialRequested = true;
}

// --- queries and shows -----------------------------------------------------

bool AdmobAdsSystem::IsInterstitialAdLoaded() const { return CanShow(m_interstitialAd); }
bool AdmobAdsSystem::IsRewardedAdLoaded() const { return CanShow(m_rewardedAd); }
bool AdmobAdsSystem::IsRewardedInterstitialAdLoaded() const { return CanShow(m_rewardedInterstitialAd); }

bool AdmobAdsSystem::IsAppOpenAdLoaded() const {
  if (!CanShow(m_appOpenAd)) return false;
  const auto age = engine::Clock::UtcNow() - m_appOpenAdLoadTime;
  // The age is taken in fractional hours: 3 h 30 min gives 3.5 and the ad still counts as loaded,
  // while exactly 4.0 no longer does. The scheduler then requests a replacement.
  return std::chrono::duration<double, std::ratio<3600>>(age).count() < 4.0;
}

bool AdmobAdsSystem::WillInterstitialBeShown() const {
  const AdsManager* m = Manager();
  // These are the tests ShowInterstitialAd makes, without its logging or changes of state. The two
  // must stay in step, or a caller would be promised an interstitial that is then refused.
  return m && m_isSDKInitialized && IsUsingAdFormat(AdFormat::INTERSTITIAL) &&
         engine::Time::time() - m_lastTimeFullScreenAdShown > m->TimeBetweenFullScreenAdShow() &&
         IsInterstitialAdLoaded();
}

void AdmobAdsSystem::ShowInterstitialAd() {
  constexpr auto kContext = AdLogContext::INTERSTITIAL;
  const AdsManager* m = Manager();
  if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Show interstitial cancelled", kContext);
  if (!IsUsingAdFormat(AdFormat::INTERSTITIAL))
    return Log("Interstitial is not enabled. Show interstitial cancelled", kContext);
  // The interval runs from the last closing of an interstitial or rewarded ad. With an interval of
  // 30 and a closing at 100, a call at 130 is refused and one at 130.5 passes. A missing manager
  // is refused here as well.
  if (!m || m->TimeBetweenFullScreenAdShow() >= engine::Time::time() - m_lastTimeFullScreenAdShown)
    return Log("Max interstitial interval has not been reached. Show interstitial cancelled", kContext);
  if (!IsInterstitialAdLoaded()) return Log("Interstitial not loaded. Show interstitial cancelled", kContext);
  // Set before Show because the ad can send the game to the background, and the return would call
  // ShowAppOpenAd and put a second ad right after this one.
  m_appPausedInternally = true;
  Log("Interstitial is loaded -> Showing interstitial...", kContext);
  // Set at the call and not at the opening event, so the scheduler cannot replace the ad in the
  // frames between the two.
  m_interstitialShowing = true;
  m_interstitialAd->Show();
}

void AdmobAdsSystem::ShowRewarded() {
  constexpr auto kContext = AdLogContext::REWARDED;
  if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Show rewarded ad cancelled", kContext);
  if (!IsUsingAdFormat(AdFormat::REWARDED))
    return Log("Rewarded ad is not enabled. Show rewarded ad cancelled", kContext);
  // No interval is tested, so a rewarded ad may follow another ad at once; its closing still
  // restarts the interstitial's interval.
  if (!IsRewardedAdLoaded()) return Log("Rewarded ad not loaded. Show rewarded ad cancelled", kContext);
  m_appPausedInternally = true;
  Log("Rewarded ad is loaded -> Showing rewarded ad...", kContext);
  m_rewardedShowing = true;
  auto life = life_;
  // The Reward value is dropped: OnRewardEarned says only that a reward was earned, not which or
  // how much.
  m_rewardedAd->Show([life](mobileads::Reward) {
    admob_detail::PostTo(life, [](AdmobAdsSystem& s) { s.OnRewardEarnedEvent(AdFormat::REWARDED); });
  });
}

void AdmobAdsSystem::ShowRewardedInterstitial() {
  constexpr auto kContext = AdLogContext::REWARDED_INTERSTITIAL;
  if (!m_isSDKInitialized)
    return Log("Admob SDK not initialized. Show rewarded interstitial ad cancelled", kContext);
  if (!IsUsingAdFormat(AdFormat::REWARDED_INTERSTITIAL))
    return Log("Rewarded Interstitial ad is not enabled. Show rewarded interstitialad cancelled", kContext);
  if (!IsRewardedInterstitialAdLoaded())
    return Log("Rewarded Interstitial ad not loaded. Show rewarded interstitial ad cancelled", kContext);
  m_appPausedInternally = true;
  Log("Rewarded Interstitial ad is loaded -> Showing rewarded interstitial ad...", kContext);
  m_rewardedInterstitialShowing = true;
  auto life = life_;
  // The format passed along picks the showing flag that OnRewardEarnedEvent clears.
  m_rewardedInterstitialAd->Show([life](mobileads::Reward) {
    admob_detail::PostTo(life, [](AdmobAdsSystem& s) { s.OnRewardEarnedEvent(AdFormat::REWARDED_INTERSTITIAL); });
  });
}

void AdmobAdsSystem::ShowAppOpenAd() {
  constexpr auto kContext = AdLogContext::APP_OPEN_AD;
  if (!IsUsingAdFormat(AdFormat::APP_OPEN_AD)) return Log("AppOpenAd is not enabled. Show AppOpenAd cancelled", kContext);
  if (m_isShowingAppOpenAd) return Log("AppOpenAd is already being shown. Show AppOpenAd cancelled", kContext);
  // The flag works once: the show it blocks also clears it, so the next return to the game can
  // bring an ad.
  if (m_appPausedInternally) {
    m_appPausedInternally = false;
    return Log("App paused internally/intentionally. Show AppOpenAd cancelled", kContext);
  }
  if (!IsAppOpenAdLoaded()) return Log("AppOpenAd ad not loaded. Show AppOpenAd cancelled", kContext);
  // Cleared only when a show goes ahead; each refusal above leaves the manager's flag as it was.
  if (AdsManager* m = Manager()) m->m_checkForAppOpenAdAtStartup = false;
  Log("AppOpenAd is loaded -> Showing AppOpenAd...", kContext);
  // This flag starts with the call and holds back loads. m_isShowingAppOpenAd starts with the
  // opening event and turns down a second show.
  m_appOpenShowing = true;
  m_appOpenAd->Show();
}

void AdmobAdsSystem::OnApplicationPause(bool paused) {
  if (paused || !IsUsingAdFormat(AdFormat::APP_OPEN_AD)) return;
  // The first return reported after launch is swallowed, and app-open ads begin with the second.
  // The format test comes first, so returns while the format is not in use leave this flag set.
  if (m_appJustLaunchedPause) {
    m_appJustLaunchedPause = false;
    return;
  }
  ShowAppOpenAd();
}

// --- events of a shown ad --------------------------------------------------

void AdmobAdsSystem::OnOpened(AdFormat format) {
  if (format == AdFormat::APP_OPEN_AD) m_isShowingAppOpenAd = true;
  Log(Bracketed(format, "OnOpeningEvent"), ContextOf(format));
  // An opened ad is used up, so the format is reported as having none ready until the next load
  // reports true.
  if (OnAdStateChanged.HasHandlers()) OnAdStateChanged(format, false);
}

void AdmobAdsSystem::OnClicked(AdFormat format) {
  Log(Bracketed(format, "OnClickedEvent"), ContextOf(format));
  // A click can lead out to a browser or a store, and coming back from there must not bring an
  // app-open ad.
  m_appPausedInternally = true;
  switch (format) {
    case AdFormat::INTERSTITIAL:
      if (OnInterstitialClicked.HasHandlers()) OnInterstitialClicked();
      break;
    case AdFormat::REWARDED:
      if (OnRewardedClicked.HasHandlers()) OnRewardedClicked();
      break;
    case AdFormat::REWARDED_INTERSTITIAL:
      if (OnRewardedInterstitialClicked.HasHandlers()) OnRewardedInterstitialClicked();
      break;
    case AdFormat::APP_OPEN_AD:
      if (OnAppOpenAdClicked.HasHandlers()) OnAppOpenAdClicked();
      break;
    case AdFormat::BANNER: break;
  }
}

void AdmobAdsSystem::OnFailedToShow(AdFormat format, const std::string& error) {
  Log(Bracketed(format, "OnFailedToShowEvent") + ": " + error, ContextOf(format));
  // Neither the interval nor the request stamp changes here. The scheduler loads the next ad after
  // the usual spacing, once the held one can no longer be shown.
  switch (format) {
    case AdFormat::INTERSTITIAL: m_interstitialShowing = false; break;
    case AdFormat::REWARDED: m_rewardedShowing = false; break;
    case AdFormat::REWARDED_INTERSTITIAL: m_rewardedInterstitialShowing = false; break;
    case AdFormat::APP_OPEN_AD: m_appOpenShowing = false; break;
    case AdFormat::BANNER: break;
  }
}

void AdmobAdsSystem::OnRewardEarnedEvent(AdFormat format) {
  if (format == AdFormat::REWARDED) m_rewardedShowing = false;
  if (format == AdFormat::REWARDED_INTERSTITIAL) m_rewardedInterstitialShowing = false;
  Log(Bracketed(format, "OnUserEarnedRewardEvent"), ContextOf(format));
  // The reward is reported from here and not from OnClosed, so an ad closed before its reward was
  // earned raises no OnRewardEarned.
  if (OnRewardEarned.HasHandlers()) OnRewardEarned();
}

void AdmobAdsSystem::OnClosed(AdFormat format) {
  Log(Bracketed(format, "OnClosedEvent"), ContextOf(format));
  const double now = engine::Time::time();
  switch (format) {
    case AdFormat::INTERSTITIAL:
      // The interval starts at the closing, so the length of the ad does not eat into it. The
      // stamp and the flag are written before the event, and handlers already see the new state.
      m_lastTimeFullScreenAdShown = now;
      m_interstitialShowing = false;
      if (OnInterstitialClosed.HasHandlers()) OnInterstitialClosed();
      break;
    case AdFormat::REWARDED:
      m_lastTimeFullScreenAdShown = now;
      m_rewardedShowing = false;
      break;
    case AdFormat::REWARDED_INTERSTITIAL:
      m_lastTimeFullScreenAdShown = now;
      m_rewardedInterstitialShowing = false;
      break;
    case AdFormat::APP_OPEN_AD:
      // The event goes out while the flags are still set, so a handler that calls ShowAppOpenAd is
      // turned down instead of getting the ad just closed. Unlike the other formats, app-open
      // leaves the interstitial's interval alone.
      if (OnAppOpenAdClosed.HasHandlers()) OnAppOpenAdClosed();
      m_appOpenAd.reset();
      m_isShowingAppOpenAd = false;
      m_appOpenShowing = false;
      break;
    case AdFormat::BANNER: return;
  }
  ForceRequest(format);
}

void AdmobAdsSystem::OnPaid(AdFormat format, const mobileads::AdValue& value, const std::string& adapter) {
  Log(Bracketed(format, "OnPaidEvent"), ContextOf(format));
  if (OnPaidEvent.HasHandlers()) OnPaidEvent(value, adapter);
}

void AdmobAdsSystem::ForceRequest(AdFormat format) {
  const AdsManager* m = Manager();
  // Nothing is requested here; the stamp is only set back by one spacing. At 200 with a spacing of
  // 5 it becomes 195, and since Due wants more than 5, the load starts once the game time has
  // moved on, with the scheduler's other tests still in force.
  const double due = engine::Time::time() - (m ? m->TimeBetweenAdRequests() : 5.0f);
  switch (format) {
    case AdFormat::INTERSTITIAL: m_lastTimeInterAdRequested = due; break;
    case AdFormat::REWARDED: m_lastTimeRewardedAdRequested = due; break;
    case AdFormat::REWARDED_INTERSTITIAL: m_lastTimeRewardedInterstitialAdRequested = due; break;
    case AdFormat::APP_OPEN_AD: m_lastTimeAppOpenAdRequested = due; break;
    case AdFormat::BANNER: break;
  }
}

}  // namespace Zelquin
