/*
 * Plays the mediation network on top of AdNetworkCore. A load call records the request and draws
 * the fill straight away on the calling thread, then posts an answer that arrives later as an
 * event. For interstitials and rewarded videos the answer sets a ready flag, and a show call uses
 * that flag up before handing its callbacks to the core. The mutex guards the app key, metadata
 * and counts, while the flags and the banner generation are atomics because answers touch them
 * from SDK threads.
 */
#include "sdk/mediation/Mediation.hpp"

#include "engine/log/Log.hpp"
#include "sdk/adnet/AdScreen.hpp"

namespace sdk::mediation {
namespace {

// Each kind answers on its own channel, so its events keep their order while
// a profile with several threads mixes the kinds.
std::uint64_t Channel(AdKind kind) { return static_cast<std::uint64_t>(kind); }

// Every kind other than banner and interstitial gets the rewarded name, so another kind used here
// needs its own case.
const char* AdUnitName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    default: return "rewarded_video";
  }
}

}  // namespace

std::atomic<Mediation*> Mediation::instance_{nullptr};

// The exchange succeeds only while the slot is null, so a second instance built beside a living
// one leaves Instance() unchanged.
Mediation::Mediation(const AdsProfile& profile, const std::filesystem::path& dataDir) : core_(kNetwork, profile, dataDir) {
  Mediation* none = nullptr;
  instance_.compare_exchange_strong(none, this);
}

// Clears the slot only if it holds this object, so a second instance going away does not
// unregister the first. This body runs before the members are destroyed; core_, declared last,
// then goes first, while the events and flags its answers use still exist.
Mediation::~Mediation() {
  Mediation* self = this;
  instance_.compare_exchange_strong(self, nullptr);
}

Mediation* Mediation::Instance() { return instance_.load(); }

void Mediation::setMetaData(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  metaData_[key] = value;
}

// Returns a copy made under the lock. A missing key and an empty value look the same to the
// caller.
std::string Mediation::metaData(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = metaData_.find(key);
  return it == metaData_.end() ? "" : it->second;
}

void Mediation::init(const std::string& appKey) {
  {
    std::lock_guard lock(mutex_);
    appKey_ = appKey;
  }
  // Once the first answer has come, another call only replaces the key, which the next request
  // puts in its unit id.
  if (initialized_.load()) return;
  core_.Post(core_.NewAdId(),
             [this] {
               // Set before the event, so a handler that asks initialized() already gets true.
               initialized_.store(true);
               events.initialized.Raise();
             },
             core_.profile().initLatencyMs);
}

void Mediation::validateIntegration() { engine::Log::Info("mediation: integration of the simulated network is valid"); }

// The member pointer picks the counter: &RequestCounts::fills adds one to fills. The lock is
// needed because load calls and answers count from different threads.
void Mediation::Count(AdKind kind, int RequestCounts::*field) {
  std::lock_guard lock(mutex_);
  auto& counts = counts_[static_cast<std::size_t>(kind)];
  counts.*field += 1;
}

// Copies the three numbers under one lock, so they belong together. Requests can exceed fills plus
// noFills while an answer is pending, or after a banner load was superseded.
RequestCounts Mediation::Counts(AdKind kind) const {
  std::lock_guard lock(mutex_);
  return counts_[static_cast<std::size_t>(kind)];
}

bool Mediation::Request(AdKind kind, const std::string& placement) {
  AdRequestRecord record;
  record.network = kNetwork;
  record.kind = kind;
  {
    // One lock gives the record a consistent view of key and metadata. It must end before Count,
    // which takes the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    record.unitId = appKey_ + "/" + placement;
    record.extras = metaData_;
    const auto child = metaData_.find("is_child_directed");
    record.childDirected = child == metaData_.end() ? "unspecified" : child->second;
  }
  core_.audit().Record(record);
  Count(kind, &RequestCounts::requests);
  return core_.DrawFill(kind);
}

ImpressionData Mediation::Impression(AdKind kind) const {
  ImpressionData data;
  data.auctionId = "sim-auction-" + std::to_string(static_cast<int>(kind));
  data.adUnit = AdUnitName(kind);
  data.adNetwork = "simulated";
  data.instanceName = "Simulated";
  data.instanceId = "0";
  data.placement = kind == AdKind::Banner ? "DefaultBanner" : kind == AdKind::Interstitial ? "DefaultInterstitial" : "DefaultRewardedVideo";
  data.country = "";
  // Micros to whole currency units: 2500 becomes 0.0025.
  data.revenue = core_.profile().Of(kind).revenueMicros / 1e6;
  data.precision = "BID";
  return data;
}

void Mediation::loadBanner(const BannerSize& size, BannerPosition position) {
  const bool fills = Request(AdKind::Banner, "DefaultBanner");
  // Each load or destroy moves the generation on, and an answer carrying an older number is
  // dropped. A load takes 1, a destroy makes it 2, and the answer holding 1 then returns without a
  // count or an event.
  const std::uint64_t generation = ++bannerGeneration_;
  const auto& b = core_.profile().Of(AdKind::Banner);
  // Zero means no id yet. Later loads keep the same id, so destroyBanner can hide the strip that
  // any of them put up.
  if (bannerId_ == 0) bannerId_ = core_.NewAdId();
  if (fills && AdScreen::Presenter()) {
    // SMART stores 0 by 0, so it is recognised by address and drawn as 320 by 50.
    const int height = &size == &BannerSize::SMART ? 50 : size.height();
    const int width = &size == &BannerSize::SMART ? 320 : size.width();
    // Drawn once the load answers; the strip is put up now and taken down at destroy.
    AdScreen::Presenter()->ShowBanner({bannerId_, kNetwork, "DefaultBanner", position == BannerPosition::TOP, width, height});
    bannerVisible_ = true;
  }
  // The answer reports copies taken now. With extraCallbacks at 2, a filled load raises the
  // impression three times.
  core_.Post(Channel(AdKind::Banner),
             [this, fills, generation, impression = Impression(AdKind::Banner), error = MediationError{b.errorCode, b.errorText},
              repeats = core_.profile().extraCallbacks + 1] {
               if (generation != bannerGeneration_.load()) return;
               if (!fills) {
                 Count(AdKind::Banner, &RequestCounts::noFills);
                 events.bannerLoadFailed.Raise(error);
                 return;
               }
               Count(AdKind::Banner, &RequestCounts::fills);
               events.bannerLoaded.Raise();
               for (int i = 0; i < repeats; ++i) events.impressionData.Raise(impression);
             },
             b.loadLatencyMs);
}

void Mediation::destroyBanner() {
  // Raised even when no strip is up, so that a load still waiting for its answer falls silent.
  ++bannerGeneration_;
  if (bannerVisible_ && AdScreen::Presenter()) AdScreen::Presenter()->HideBanner(bannerId_);
  bannerVisible_ = false;
}

void Mediation::loadInterstitial() {
  const bool fills = Request(AdKind::Interstitial, "DefaultInterstitial");
  const auto& b = core_.profile().Of(AdKind::Interstitial);
  core_.Post(Channel(AdKind::Interstitial),
             [this, fills, error = MediationError{b.errorCode, b.errorText}] {
               if (!fills) {
                 Count(AdKind::Interstitial, &RequestCounts::noFills);
                 events.interstitialLoadFailed.Raise(error);
                 return;
               }
               Count(AdKind::Interstitial, &RequestCounts::fills);
               // Set before the event, so a handler may show at once. A load that does not fill
               // leaves an earlier ready ad in place.
               interstitialReady_.store(true);
               events.interstitialReady.Raise();
             },
             b.loadLatencyMs);
}

void Mediation::showInterstitial() {
  // Reading and clearing in one step lets one load pay for one show. A failed show does not set
  // the flag again, so a new load is needed.
  if (!interstitialReady_.exchange(false)) {
    core_.Post(Channel(AdKind::Interstitial),
               [this] { events.interstitialShowFailed.Raise({509, "Show called when no ad is ready"}); }, 0);
    return;
  }
  ShowCallbacks callbacks;
  callbacks.opened = [this] {
    events.interstitialOpened.Raise();
    events.interstitialShowSucceeded.Raise();
  };
  callbacks.impression = [this, data = Impression(AdKind::Interstitial)] { events.impressionData.Raise(data); };
  callbacks.clicked = [this] { events.interstitialClicked.Raise(); };
  callbacks.failed = [this](int code, const std::string& text) { events.interstitialShowFailed.Raise({code, text}); };
  callbacks.closed = [this] { events.interstitialClosed.Raise(); };
  core_.ShowFullScreen(AdKind::Interstitial, "DefaultInterstitial", Channel(AdKind::Interstitial), std::move(callbacks));
}

void Mediation::loadRewardedVideo() {
  const bool fills = Request(AdKind::Rewarded, "DefaultRewardedVideo");
  const auto& b = core_.profile().Of(AdKind::Rewarded);
  core_.Post(Channel(AdKind::Rewarded),
             [this, fills] {
               Count(AdKind::Rewarded, fills ? &RequestCounts::fills : &RequestCounts::noFills);
               // Written on both outcomes, unlike the interstitial flag: a load without fill
               // withdraws a video that was available before.
               rewardedReady_.store(fills);
               if (fills) {
                 events.rewardedAvailable.Raise();
               } else {
                 events.rewardedUnavailable.Raise();
               }
             },
             b.loadLatencyMs);
}

void Mediation::showRewardedVideo() {
  if (!rewardedReady_.exchange(false)) {
    core_.Post(Channel(AdKind::Rewarded),
               [this] { events.rewardedShowFailed.Raise({509, "Show called when no ad is ready"}); }, 0);
    return;
  }
  ShowCallbacks callbacks;
  callbacks.opened = [this] { events.rewardedOpened.Raise(); };
  callbacks.impression = [this, data = Impression(AdKind::Rewarded)] { events.impressionData.Raise(data); };
  callbacks.clicked = [this] { events.rewardedClicked.Raise(); };
  callbacks.failed = [this](int code, const std::string& text) { events.rewardedShowFailed.Raise({code, text}); };
  // Hands out the default Placement, one "Virtual Item", whatever the profile says.
  callbacks.reward = [this] { events.rewardedRewarded.Raise(Placement{}); };
  callbacks.closed = [this] { events.rewardedClosed.Raise(); };
  core_.ShowFullScreen(AdKind::Rewarded, "DefaultRewardedVideo", Channel(AdKind::Rewarded), std::move(callbacks));
}

}  // namespace sdk::mediation
