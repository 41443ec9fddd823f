#pragma once
// The ad objects of the simulated mobile-ads SDK: a banner view, and the four
// full-screen kinds with their load callbacks, full-screen content events and
// paid events.
//
//   InterstitialAd::Load(unitId, request, [](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
//     // an SDK thread: post to the main thread
//   });
//   ad->events.closed.Add([] { ... });   // main thread, before Show
//   if (ad->CanShowAd()) ad->Show();      // main thread
//
// Load, Show, LoadAd and Destroy are main-thread calls; every callback and
// event comes on an SDK thread. An ad lives while someone holds it or one of
// its answers is pending. Without a running SDK a load fails at once.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/adnet/AdKind.hpp"
#include "sdk/adnet/SdkEvent.hpp"
#include "sdk/mobileads/MobileAdsTypes.hpp"

namespace sdk::mobileads {

struct FullScreenEvents {
  SdkEvent<> opened;
  SdkEvent<AdError> failedToShow;
  SdkEvent<> impression;
  SdkEvent<> clicked;
  SdkEvent<> closed;
  SdkEvent<AdValue> paid;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  FullScreenEvents events;

  // Loaded, and neither shown nor destroyed.
  bool CanShowAd() const { return state_.load() == State::Ready; }
  void Destroy() { state_.store(State::Destroyed); }
  const std::string& adUnitId() const { return unitId_; }
  ResponseInfo GetResponseInfo() const;

 protected:
  enum class State : std::uint8_t { Ready, Showing, Used, Destroyed };
  FullScreenAd(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}

  void ShowWith(const std::shared_ptr<FullScreenAd>& self, const std::function<void(Reward)>& onReward);

  template <class T>
  using LoadCallback = std::function<void(std::shared_ptr<T>, std::optional<AdError>)>;
  template <class T>
  static void LoadAs(AdKind kind, std::string unitId, const AdRequest& request, LoadCallback<T> done);

 private:
  AdKind kind_;
  std::string unitId_;
  std::uint64_t id_ = 0;
  std::atomic<State> state_{State::Ready};
};

class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
 public:
  static void Load(std::string unitId, const AdRequest& request, LoadCallback<InterstitialAd> done);
  void Show() { ShowWith(shared_from_this(), {}); }
  explicit InterstitialAd(std::string unitId) : FullScreenAd(AdKind::Interstitial, std::move(unitId)) {}
};

class AppOpenAd : public FullScreenAd, public std::enable_shared_from_this<AppOpenAd> {
 public:
  static void Load(std::string unitId, const AdRequest& request, LoadCallback<AppOpenAd> done);
  void Show() { ShowWith(shared_from_this(), {}); }
  explicit AppOpenAd(std::string unitId) : FullScreenAd(AdKind::AppOpen, std::move(unitId)) {}
};

// `onReward` runs on an SDK thread, only when the ad was watched to the end.
class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
 public:
  static void Load(std::string unitId, const AdRequest& request, LoadCallback<RewardedAd> done);
  void Show(const std::function<void(Reward)>& onReward) { ShowWith(shared_from_this(), onReward); }
  explicit RewardedAd(std::string unitId) : FullScreenAd(AdKind::Rewarded, std::move(unitId)) {}
};

class RewardedInterstitialAd : public FullScreenAd, public std::enable_shared_from_this<RewardedInterstitialAd> {
 public:
  static void Load(std::string unitId, const AdRequest& request, LoadCallback<RewardedInterstitialAd> done);
  void Show(const std::function<void(Reward)>& onReward) { ShowWith(shared_from_this(), onReward); }
  explicit RewardedInterstitialAd(std::string unitId)
      : FullScreenAd(AdKind::RewardedInterstitial, std::move(unitId)) {}
};

struct BannerEvents {
  SdkEvent<> loaded;
  SdkEvent<AdError> loadFailed;
  SdkEvent<> impression;
  SdkEvent<> clicked;
  SdkEvent<> opened;
  SdkEvent<> closed;
  SdkEvent<AdValue> paid;
};

// A banner view: hidden until Show, gone at Destroy (or with the view).
class BannerView {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  BannerEvents& events() { return state_->events; }
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  bool loaded() const { return state_->loaded.load(); }
  bool visible() const { return visible_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  const std::string& adUnitId() const { return unitId_; }
  float GetHeightInPixels(float dpi) const { return static_cast<float>(size_.height) * dpi / 160.0f; }
  ResponseInfo GetResponseInfo() const;

 private:
  struct State {
    BannerEvents events;
    std::atomic<bool> loaded{false};
    std::atomic<bool> destroyed{false};
  };
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  std::uint64_t id_ = 0;
  bool visible_ = false;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace sdk::mobileads
