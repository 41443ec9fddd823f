#pragma once
// The second ad network: banners, interstitials and rewarded ads through the
// mediation SDK. The manager attaches it in Russia, or anywhere when the ANR
// policy asks for it; every setting comes from the manager. No rewarded
// interstitials and no app-open ads.
//
//   manager->AddComponent<LevelPlayAdsSystem>()->Initialize();
//
// Lives on the manager's object as long as the manager. Every SDK callback
// comes on an SDK thread and is handed to the main thread; a callback that
// finds the back-end gone does nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Coroutine.hpp"
#include "game/ads/AdTypes.hpp"
#include "game/ads/IAdsSystem.hpp"
#include "game/ads/Metrics.hpp"
#include "game/ads/NetworkSlots.hpp"
#include "sdk/mediation/MediationTypes.hpp"

namespace sdk::mediation {
class Mediation;
}

namespace Zelquin {

class LevelPlayAdsSystem : public engine::Component,
                           public IAdsSystem,
                           public AdsEventSlots<LevelPlayAdsSystem>,
                           public LevelPlayEventSlots<LevelPlayAdsSystem> {
 public:
  LevelPlayAdsSystem() = default;
  // Its SDK subscriptions are its own: never part of a template copy.
  LevelPlayAdsSystem(const LevelPlayAdsSystem&) = delete;
  LevelPlayAdsSystem& operator=(const LevelPlayAdsSystem&) = delete;
  ~LevelPlayAdsSystem() override;

  AdNetwork NetworkName() const override { return AdNetwork::LEVELPLAY; }
  void Initialize() override;
  bool IsSDKInitialized() const override { return m_isSDKInitialized; }
  bool ShouldShowBanner() const override { return m_showBanner; }
  bool IsBannerShowing() const override { return m_isBannerShowing; }
  float GetBannerHeight() const override;
  void ShowBanner(bool collapsible = false) override;
  void HideBanner() override { DestroyBanner(); }
  void DestroyBanner() override;
  bool WillInterstitialBeShown() const override;
  bool IsInterstitialAdLoaded() const override;
  void ShowInterstitialAd() override;
  bool IsRewardedAdLoaded() const override;
  void ShowRewarded() override;

  // The banner's share of the screen height for a size and a screen.
  static float BannerHeightFraction(const sdk::mediation::BannerSize& size, float dpi, float screenHeightPixels);

  // Passes the app's pause state on to the SDK.
  void OnApplicationPause(bool paused);

  // State, for tests.
  std::optional<AdFormat> currentRequest() const { return m_currentRequest; }
  bool rewardedRequested() const { return m_rewardedRequested; }
  bool bannerSystemRunning() const { return m_isBannerSystemRunning; }
  bool bannerRetryRunning() const { return m_bannerRequest.Running(); }
  const Metrics& metrics(AdFormat format) const { return m_metrics[static_cast<std::size_t>(format)]; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartSdk();
  void RequestBanner();
  engine::Coroutine BannerRetry();
  void RequestInterstitial();
  void RequestRewarded();
  void Log(const std::string& text, AdLogContext context) const;
  void Count(AdFormat format, Metrics::AdMetric metric);
  void ClearRequest(AdFormat format);
  void Subscribe(sdk::mediation::Mediation& sdk);
  void Unsubscribe();

  // SDK callbacks, on the main thread.
  void OnSdkReady();
  void OnImpressionData(const sdk::mediation::ImpressionData& data);
  void OnBannerLoadedSdk();
  void OnBannerLoadFailedSdk(const sdk::mediation::MediationError& error);
  void OnBannerClickedSdk();
  void OnBannerScreenPresentedSdk();
  void OnBannerScreenDismissedSdk();
  void OnBannerLeftApplicationSdk();
  void OnInterstitialReadySdk();
  void OnInterstitialLoadFailedSdk(const sdk::mediation::MediationError& error);
  void OnInterstitialOpenedSdk();
  void OnInterstitialClickedSdk();
  void OnInterstitialShowSucceededSdk();
  void OnInterstitialShowFailedSdk(const sdk::mediation::MediationError& error);
  void OnInterstitialClosedSdk();
  void OnRewardedOpenedSdk();
  void OnRewardedClosedSdk();
  void OnRewardedAvailableSdk();
  void OnRewardedUnavailableSdk();
  void OnRewardedShowFailedSdk(const sdk::mediation::MediationError& error);
  void OnRewardedRewardedSdk(const sdk::mediation::Placement& placement);
  void OnRewardedClickedSdk();

  double m_lastTimeFullScreenAdShown = -30;
  std::optional<AdFormat> m_currentRequest;
  bool m_rewardedRequested = false;
  sdk::mediation::BannerPosition m_bannerPosition = sdk::mediation::BannerPosition::BOTTOM;
  const sdk::mediation::BannerSize* m_bannerSize = &sdk::mediation::BannerSize::SMART;
  bool m_showBanner = false;
  bool m_isBannerSystemRunning = false;
  bool m_isBannerShowing = false;
  engine::CoroutineHandle m_bannerRequest;
  double m_lastTimeInterAdRequested = -5;
  bool m_interstitialShowing = false;
  double m_lastTimeRewardedAdRequested = -5;
  bool m_rewardedShowing = false;
  bool m_isSDKInitialized = false;
  std::array<Metrics, 3> m_metrics{};

  // The SDK the handlers were added to, and how to take each one off again.
  sdk::mediation::Mediation* m_subscribedSdk = nullptr;
  std::vector<std::function<void()>> m_unsubscribe;
  bool m_pauseSubscribed = false;
};

}  // namespace Zelquin
