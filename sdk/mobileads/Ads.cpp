/*
 * Runs full-screen ads and banner views against the current MobileAds instance. A load records its
 * request and draws the fill at once, then posts the outcome; a full-screen show claims the ad and
 * gives the core callbacks that raise its events. Posted work shares ownership of the ad, or of
 * the banner's State, so it can still run after the caller lets go.
 */
#include "sdk/mobileads/Ads.hpp"

#include "sdk/adnet/AdScreen.hpp"
#include "sdk/mobileads/MobileAds.hpp"

namespace sdk::mobileads {
namespace {

const AdError kNotRunning{0, "The mobile ads SDK is not running."};
const AdError kCannotShow{4, "The ad has already been shown or was destroyed."};

AdValue PaidValue(const AdNetworkCore& core, AdKind kind) {
  return {core.profile().Of(kind).revenueMicros, core.profile().currency, AdValuePrecision::Precise};
}

}  // namespace

ResponseInfo FullScreenAd::GetResponseInfo() const {
  return {"sim-" + std::to_string(id_), MobileAds::kAdapterClassName};
}

// Defined in this source file, so the Load functions that instantiate it must stay here too.
// Without an SDK, `done` runs inside the call, on the caller's thread.
template <class T>
void FullScreenAd::LoadAs(AdKind kind, std::string unitId, const AdRequest& request, LoadCallback<T> done) {
  auto* sdk = MobileAds::Instance();
  if (!sdk) {
    if (done) done(nullptr, kNotRunning);
    return;
  }
  auto& core = sdk->core();
  // Must come before the next line, which moves unitId away.
  const bool fills = sdk->RecordRequest(kind, unitId, request);
  auto ad = std::make_shared<T>(std::move(unitId));
  ad->id_ = core.NewAdId();
  const auto& b = core.profile().Of(kind);
  // A negative latency means `done` is never called, though the request is already in the audit.
  if (b.loadLatencyMs < 0) return;  // a lost answer
  core.Post(ad->id_,
            [ad, fills, done = std::move(done), error = AdError{b.errorCode, b.errorText}] {
              if (!done) return;
              if (fills) {
                done(ad, std::nullopt);
              } else {
                done(nullptr, error);
              }
            },
            b.loadLatencyMs);
}

// `self` must own this same object: the callbacks hold it, which keeps the ad alive until the core
// lets them go.
void FullScreenAd::ShowWith(const std::shared_ptr<FullScreenAd>& self, const std::function<void(Reward)>& onReward) {
  auto* sdk = MobileAds::Instance();
  State ready = State::Ready;
  // Only one call can move Ready to Showing; a repeated show, or one after Destroy, gets
  // kCannotShow. Without an SDK the exchange is not tried, so the ad stays Ready.
  if (!sdk || !state_.compare_exchange_strong(ready, State::Showing)) {
    if (sdk) {
      sdk->core().Post(id_, [self] { self->events.failedToShow.Raise(kCannotShow); }, 0);
    } else {
      // There is no core to post to, so this event comes on the caller's thread.
      events.failedToShow.Raise(kNotRunning);
    }
    return;
  }
  auto& core = sdk->core();
  ShowCallbacks callbacks;
  callbacks.opened = [self] { self->events.opened.Raise(); };
  callbacks.impression = [self] { self->events.impression.Raise(); };
  callbacks.paid = [self, value = PaidValue(core, kind_)] { self->events.paid.Raise(value); };
  callbacks.clicked = [self] { self->events.clicked.Raise(); };
  callbacks.failed = [self](int code, const std::string& text) {
    self->state_.store(State::Used);
    self->events.failedToShow.Raise(AdError{code, text});
  };
  // Interstitial and app-open ads pass an empty function, and their reward callback stays unset.
  if (onReward) callbacks.reward = [onReward] { onReward(Reward{}); };
  callbacks.closed = [self] {
    // Replaces Showing, or Destroyed if that came during the show; CanShowAd() is false for all
    // three.
    self->state_.store(State::Used);
    self->events.closed.Raise();
  };
  core.ShowFullScreen(kind_, unitId_, id_, std::move(callbacks));
}

void InterstitialAd::Load(std::string unitId, const AdRequest& request, LoadCallback<InterstitialAd> done) {
  LoadAs<InterstitialAd>(AdKind::Interstitial, std::move(unitId), request, std::move(done));
}
void AppOpenAd::Load(std::string unitId, const AdRequest& request, LoadCallback<AppOpenAd> done) {
  LoadAs<AppOpenAd>(AdKind::AppOpen, std::move(unitId), request, std::move(done));
}
void RewardedAd::Load(std::string unitId, const AdRequest& request, LoadCallback<RewardedAd> done) {
  LoadAs<RewardedAd>(AdKind::Rewarded, std::move(unitId), request, std::move(done));
}
void RewardedInterstitialAd::Load(std::string unitId, const AdRequest& request,
                                  LoadCallback<RewardedInterstitialAd> done) {
  LoadAs<RewardedInterstitialAd>(AdKind::RewardedInterstitial, std::move(unitId), request, std::move(done));
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {
  if (auto* sdk = MobileAds::Instance()) id_ = sdk->core().NewAdId();
}

BannerView::~BannerView() { Destroy(); }

ResponseInfo BannerView::GetResponseInfo() const { return {"sim-" + std::to_string(id_), MobileAds::kAdapterClassName}; }

void BannerView::LoadAd(const AdRequest& request) {
  auto* sdk = MobileAds::Instance();
  if (!sdk) {
    state_->events.loadFailed.Raise(kNotRunning);
    return;
  }
  auto& core = sdk->core();
  const bool fills = sdk->RecordRequest(AdKind::Banner, unitId_, request);
  const auto& b = core.profile().Of(AdKind::Banner);
  if (b.loadLatencyMs < 0) return;  // a lost answer
  // Captures the shared State and not the view, which may be gone by then; the destroyed flag
  // silences the answer.
  core.Post(id_,
            [state = state_, fills, error = AdError{b.errorCode, b.errorText}] {
              if (state->destroyed.load()) return;
              if (fills) {
                state->loaded.store(true);
                state->events.loaded.Raise();
              } else {
                state->events.loadFailed.Raise(error);
              }
            },
            b.loadLatencyMs);
}

void BannerView::Show() {
  auto* sdk = MobileAds::Instance();
  // Does nothing, and raises no event, unless a load has filled. A later load without fill leaves
  // `loaded` set, so the banner can still be shown.
  if (!sdk || visible_ || !state_->loaded.load() || state_->destroyed.load()) return;
  visible_ = true;
  if (auto* presenter = AdScreen::Presenter()) {
    // Any position outside these three is shown at the bottom.
    const bool top = position_ == AdPosition::Top || position_ == AdPosition::TopLeft || position_ == AdPosition::TopRight;
    presenter->ShowBanner({id_, MobileAds::kNetwork, unitId_, top, size_.width, size_.height});
  }
  auto& core = sdk->core();
  core.Post(id_,
            [state = state_, value = PaidValue(core, AdKind::Banner), repeats = core.profile().extraCallbacks + 1] {
              // Destruction is checked before each round, so it can cut the repeats short. With
              // extraCallbacks at 1 there are two impressions, each with its paid value.
              for (int i = 0; i < repeats && !state->destroyed.load(); ++i) {
                state->events.impression.Raise();
                state->events.paid.Raise(value);
              }
            },
            0);
}

void BannerView::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (auto* presenter = AdScreen::Presenter()) presenter->HideBanner(id_);
}

void BannerView::Destroy() {
  // The destructor calls this again after an explicit Destroy, and the exchange lets only the
  // first call through. The flag is set before hiding, so waiting answers see it.
  if (state_->destroyed.exchange(true)) return;
  Hide();
}

}  // namespace sdk::mobileads
