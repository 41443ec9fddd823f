#pragma once
// The AdMob back-end: serves banners, interstitials, rewarded, rewarded
// interstitial and app-open ads through the mobile-ads SDK, opens the consent
// form on request, and tells the ads manager everything through its class's
// event slots. It takes every setting from the manager at the moment of use.
//
//   auto* admob = managerObject->AddComponent<AdmobAdsSystem>();  // AdsSystems does this
//   admob->Initialize();
//
// Every SDK callback is handed to the main thread before it touches a field;
// a back-end destroyed meanwhile drops the answer. One per run, main thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Coroutine.hpp"
#include "engine/core/Ref.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/IAdsSystem.hpp"
#include "game/ads/NetworkSlots.hpp"
#include "game/ads/PhasesAdId.hpp"
#include "sdk/consent/Consent.hpp"
#include "sdk/mobileads/Ads.hpp"

namespace Zelquin {

class AdmobAdsSystem : public engine::Component,
                       public IAdmobAdsSystem,
                       public AdsEventSlots<AdmobAdsSystem>,
                       public AdmobEventSlots<AdmobAdsSystem> {
 public:
  enum class BannerSize : int { STANDARD = 0, ADAPTIVE = 1 };
  using PlacementIds = AdsManager::AdmobPlacementIds;

  // A load of the shared slot that has not answered after this many seconds
  // of game time is given up as failed, so one lost answer cannot hold back
  // the other formats and the banner for the rest of the run.
  static constexpr double kSlotLoadTimeoutSeconds = 60.0;

  // The SDK maker's public sample units, used when test ads are on.
  static constexpr const char* kSampleBanner = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kSampleInterstitial = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kSampleRewarded = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kSampleRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
  static constexpr const char* kSampleAppOpen = "ca-app-pub-3940256099942544/3419835294";

  // The contract.
  AdNetwork NetworkName() const override { return AdNetwork::ADMOB; }
  void Initialize() override { InitAdsSystem(); }
  bool IsSDKInitialized() const override { return m_isSDKInitialized; }
  bool ShouldShowBanner() const override { return m_currentBanner != BannerType::NONE; }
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

  // AdMob only.
  bool IsConsentFormModificationReady() const override { return _isConsentFormModificationReady; }
  void ShowConsentForm() override;
  void SetAppPausedInternally() override { m_appPausedInternally = true; }
  bool IsRewardedInterstitialAdLoaded() const override;
  void ShowRewardedInterstitial() override;
  bool IsAppOpenAdLoaded() const override;
  void ShowAppOpenAd() override;

  void InitAdsSystem();
  bool IsUsingAdFormat(AdFormat format) const;
  // The request every load carries: "npa" when child-directed, "collapsible"
  // for a collapsible banner at the top or bottom edge.
  sdk::mobileads::AdRequest RequestBuilder(bool collapsibleBanner = false) const;
  // The banner's height over the screen's, for these screen facts.
  static float BannerHeightFor(BannerSize size, bool tablet, float dpi, float screenHeightPixels);
  void Log(const std::string& text, AdLogContext context = AdLogContext::GENERAL) const;

  // The application went to the background (true) or came back (false).
  void OnApplicationPause(bool paused);

  // State, for the manager's overlay and tests.
  BannerType CurrentBanner() const { return m_currentBanner; }
  bool IsBannerSystemRunning() const { return m_isBannerSystemRunning; }
  bool IsBannerLoaded() const { return m_isBannerLoaded; }
  bool BannerRetryRunning() const { return m_bannerRequest.Running(); }
  std::optional<AdFormat> CurrentRequest() const { return m_currentRequest; }
  bool RewardedRequested() const { return m_rewardedRequested; }
  const PhasesAdId& BannerIds() const { return m_bannerID; }
  const sdk::mobileads::BannerView* BannerView() const { return m_bannerAd.get(); }
  double LastTimeFullScreenAdShown() const { return m_lastTimeFullScreenAdShown; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Clock = std::chrono::system_clock;

  AdsManager* Manager() const { return AdsManager::Instance.get(); }
  // Start-up and banners.
  void InitGoogleMobileAdsSDK();
  void OnSDKReady();
  sdk::mobileads::AdSize GetBannerSize() const;
  void RequestBanner(bool collapsible);
  void ShowLoadedBanner();
  void OnBannerLoadedEvent();
  void OnBannerFailedEvent(const std::string& error);
  engine::Coroutine BannerRetry();
  void TearDownBannerView();

  // Full-screen formats.
  void RequestScheduler();
  bool Due(double lastRequested) const;
  void TakeSlot(AdFormat format);
  bool ReleaseSlot(AdFormat format, std::uint64_t ticket);
  void TimeOutSlot();
  void RequestInterstitial();
  void RequestAppOpenAd();
  void RequestRewardedAd();
  void RequestRewardedInterstitialAd();
  template <class Ad>
  void Subscribe(const std::shared_ptr<Ad>& ad, AdFormat format);
  void OnOpened(AdFormat format);
  void OnClicked(AdFormat format);
  void OnFailedToShow(AdFormat format, const std::string& error);
  void OnRewardEarnedEvent(AdFormat format);
  void OnClosed(AdFormat format);
  void OnPaid(AdFormat format, const sdk::mobileads::AdValue& value, const std::string& adapter);
  void ForceRequest(AdFormat format);

  // Consent.
  void LoadConsentForm(bool byUser);
  void RequestConsentForm(bool byUser);
  void OnLoadConsentForm(std::shared_ptr<sdk::consent::ConsentForm> form, std::optional<sdk::consent::FormError> error,
                         bool byUser);
  void OnShowForm(std::optional<sdk::consent::FormError> error, bool byUser);
  void ShowForm(bool byUser);

  std::shared_ptr<engine::Ref<AdmobAdsSystem>> life_;

  bool m_isSDKInitialized = false;
  bool m_initStarted = false;
  std::optional<AdFormat> m_currentRequest;
  double m_currentRequestSince = 0;
  std::uint64_t m_slotTicket = 0;
  bool m_rewardedRequested = false;
  bool m_rewardedInterstitialRequested = false;
  double m_lastTimeFullScreenAdShown = 0;
  double m_lastTimeInterAdRequested = 0;
  double m_lastTimeRewardedAdRequested = 0;
  double m_lastTimeRewardedInterstitialAdRequested = 0;
  double m_lastTimeAppOpenAdRequested = 0;
  BannerType m_currentBanner = BannerType::NONE;
  bool m_isBannerSystemRunning = false;
  bool m_isBannerLoaded = false;
  bool m_isBannerShowing = false;
  engine::CoroutineHandle m_bannerRequest;
  bool m_interstitialShowing = false;
  bool m_rewardedShowing = false;
  bool m_rewardedInterstitialShowing = false;
  bool m_appOpenShowing = false;
  bool m_isShowingAppOpenAd = false;
  Clock::time_point m_appOpenAdLoadTime{};
  bool m_appPausedInternally = false;
  bool m_appJustLaunchedPause = true;
  PhasesAdId m_bannerID;
  PhasesAdId m_interstitialID;
  std::string m_rewardedID;
  std::string m_rewardedInterstitialID;
  std::string m_appOpenAdID;
  std::unique_ptr<sdk::mobileads::BannerView> m_bannerAd;
  std::shared_ptr<sdk::mobileads::InterstitialAd> m_interstitialAd;
  std::shared_ptr<sdk::mobileads::RewardedAd> m_rewardedAd;
  std::shared_ptr<sdk::mobileads::RewardedInterstitialAd> m_rewardedInterstitialAd;
  std::shared_ptr<sdk::mobileads::AppOpenAd> m_appOpenAd;
  std::shared_ptr<sdk::consent::ConsentForm> _consentForm;
  bool _isConsentFormModificationReady = false;
  bool m_pauseSubscribed = false;
};

// Passes the child-directed choice to the mediated networks before the SDK
// starts: the Audience Network hears an empty data-processing list only when
// the game is not child-directed.
struct MediatedNetworksUserConsent {
  static void SetConsent();
};

// The Audience Network's data-processing options, through the native bridge.
struct AdSettings {
  static void SetDataProcessingOptions(const std::vector<std::string>& options);
};

}  // namespace Zelquin
