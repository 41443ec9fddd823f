#pragma once
// The single entry point of the ads layer. The game calls its requests
// without checking for an instance or a network: with none in use, every
// request does nothing and every query answers false. At start-up it waits
// for the remote configuration, reads "AdSettings", finds the region, applies
// the ANR policy, chooses a back-end by name (AdsSystems) and starts it;
// afterwards it relays the back-end's events through its own slots.
//
//   Zelquin::AdsManager::DestroyBanner();
//   Zelquin::AdsManager::OnRewardEarned.Add<&SupermarketController::RewardedAddReward>(this);
//
// One per run, on an object that survives scene loads; a second one removes
// its object at once. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Coroutine.hpp"
#include "engine/core/Event.hpp"
#include "game/ads/AdPhases.hpp"
#include "game/ads/AdTypes.hpp"
#include "game/ads/LocationInfo.hpp"
#include "game/ads/PhasesAdId.hpp"
#include "game/ads/RemoteConfigStructure.hpp"
#include "sdk/mediation/MediationTypes.hpp"
#include "sdk/mobileads/MobileAdsTypes.hpp"

namespace engine::ui {
class Button;
}

namespace Zelquin {

class IAdsSystem;
class IAdmobAdsSystem;

class AdsManager : public engine::Component {
 public:
  enum class ActionsWithANR : int { NONE = 0, CHANGE_TO_LEVELPLAY = 1, NOADS = 2 };
  enum class AdmobBannerSizeKind : int { STANDARD = 0, ADAPTIVE = 1 };

  struct AdmobPlacementIds {
    PhasesAdId m_banner;
    PhasesAdId m_interstitial;
    std::string m_rewarded;
    std::string m_rewardedInterstitial;
    std::string m_appOpenAd;
  };

  static constexpr const char* REMOTE_CONFIG_JSON_NAME = "AdSettings";
  static constexpr const char* kDebuggerResource = "AdsManagerDebugger";

  static inline engine::Ref<AdsManager> Instance;

  // Class-wide event slots.
  static inline engine::Event<> OnConsentFormModificationReady;
  static inline engine::Event<OptionalAdPhase> OnAdPhaseChanged;
  static inline engine::Event<Region> OnRegionDetected;
  static inline engine::Event<OptionalAdNetwork> OnAdNetworkSelected;
  static inline engine::Event<> OnSDKInitialized;
  static inline engine::Event<sdk::mobileads::AdValue, std::string> OnPaidEvent_Admob;
  static inline engine::Event<sdk::mediation::ImpressionData> OnPaidEvent_LevelPlay;
  static inline engine::Event<const std::string&, AdLogContext> OnLogSent;
  static inline engine::Event<> OnBannerLoaded;
  static inline engine::Event<> OnBannerFailedToLoad;
  static inline engine::Event<> OnBannerShown;
  static inline engine::Event<> OnBannerClicked;
  static inline engine::Event<> OnInterstitialLoaded;
  static inline engine::Event<> OnInterstitialClosed;
  static inline engine::Event<> OnInterstitialClicked;
  // Raised on the main thread when the child earned a rewarded ad's reward,
  // unless a one-shot receiver was given to ShowRewarded.
  static inline engine::Event<> OnRewardEarned;
  static inline engine::Event<> OnRewardedLoaded;
  static inline engine::Event<> OnRewardedClicked;
  static inline engine::Event<> OnRewardedInterstitialLoaded;
  static inline engine::Event<> OnRewardedInterstitialClicked;
  static inline engine::Event<> OnAppOpenAdLoaded;
  static inline engine::Event<> OnAppOpenAdClosed;
  static inline engine::Event<> OnAppOpenAdClicked;
  static inline engine::Event<AdFormat, bool> OnAdStateChanged;
  static inline engine::Event<AdFormat, std::int32_t, std::int32_t, std::int32_t> OnMetricsUpdated;

  // Scene data (set before the object wakes).
  bool m_enableDebugger = false;
  bool m_testAds = false;
  bool m_avoidNoAdsPhaseForTest = false;
  bool m_tagForChildDirectedTreatment = false;
  bool m_useBanner = false;
  bool m_useInterstitial = false;
  bool m_useRewarded = false;
  bool m_useRewardedInterstitial = false;
  bool m_useAppOpenAd = false;
  float m_timeBetweenAdRequests = 5;
  sdk::mobileads::AdPosition m_admobBannerPosition = sdk::mobileads::AdPosition::Bottom;
  AdmobBannerSizeKind m_admobBannerSize = AdmobBannerSizeKind::ADAPTIVE;
  int m_appOpenAdFrequency = 2;
  bool m_checkForAppOpenAdAtStartup = true;
  AdmobPlacementIds m_admobIdsAndroid;
  std::string m_androidLevelPlayAppKey;
  sdk::mediation::BannerPosition m_levelPlayBannerPosition = sdk::mediation::BannerPosition::BOTTOM;
  const sdk::mediation::BannerSize* m_levelPlayBannerSize = &sdk::mediation::BannerSize::SMART;

  // The game's requests (Instance or nothing).
  static void ShowBanner(bool collapsible = false);
  static void HideBanner();
  static void DestroyBanner();
  static bool IsBannerShowing();
  static bool ShouldShowBanner();
  static float GetBannerHeight();
  static bool IsInterstitialAdLoaded();
  static bool WillInterstitialBeShown();
  static void ShowInterstitialAd();
  static bool IsRewardedAdLoaded();
  static void ShowRewarded();
  static void ShowRewarded(std::function<void()> callback);
  static bool IsRewardedInterstitialAdLoaded();
  static void ShowRewardedInterstitial();
  static void ShowRewardedInterstitial(std::function<void()> callback);
  static int GetAppOpenAdFrequency();
  static bool IsAppOpenAdLoaded();
  static void ShowAppOpenAd();
  static bool IsConsentFormModificationReady();
  static void ShowConsentForm();
  static void SetAppPausedInternally();
  static bool IsSDKInitialized();
  static bool IsAdNetworkSelected();
  static OptionalAdNetwork GetSelectedAdNetwork();
  static bool IsUsingAdFormat(AdFormat adFormat);
  static bool IsTablet();
  // The tablet test on given screen facts.
  static bool IsTablet(float widthPixels, float heightPixels, float dpi);
  static void ForceLowMemoryEvent();
  static void ForceANR(engine::ui::Button* button);

  void Log(const std::string& text, AdLogContext context = AdLogContext::GENERAL, bool showConsoleLog = false);

  // Read-only settings for the back-ends.
  const std::optional<LocationInfo>& GetLocationInfo() const { return m_locationInfo; }
  bool TestAds() const { return m_testAds; }
  bool TagForChildDirectedTreatment() const { return m_tagForChildDirectedTreatment; }
  OptionalAdPhase CurrentAdPhase() const { return m_currentAdPhase; }
  float TimeBetweenFullScreenAdShow() const { return adsInfo.TimeBetweenFullScreenAds; }
  bool UseBanner() const { return m_useBanner; }
  bool UseInterstitial() const { return m_useInterstitial; }
  bool UseRewarded() const { return m_useRewarded; }
  bool UseRewardedInterstitial() const { return m_useRewardedInterstitial; }
  bool UseAppOpenAd() const { return m_useAppOpenAd; }
  float TimeBetweenAdRequests() const { return m_timeBetweenAdRequests; }
  sdk::mobileads::AdPosition AdmobBannerPosition() const { return m_admobBannerPosition; }
  AdmobBannerSizeKind AdmobBannerSize() const { return m_admobBannerSize; }
  PhasesAdId AdmobBannerID() const { return m_admobBannerID; }
  PhasesAdId AdmobInterstitialID() const { return m_admobInterstitialID; }
  const std::string& AdmobRewardedID() const { return m_admobRewardedID; }
  const std::string& AdmobRewardedInterstitialID() const { return m_admobRewardedInterstitialID; }
  const std::string& AdmobAppOpenAdID() const { return m_admobAppOpenAdID; }
  const std::string& LevelPlayAppKey() const { return m_levelPlayAppKey; }
  sdk::mediation::BannerPosition LevelPlayBannerPosition() const { return m_levelPlayBannerPosition; }
  const sdk::mediation::BannerSize& LevelPlayBannerSize() const { return *m_levelPlayBannerSize; }

  // State, for the overlay, the launch screen and tests.
  const RemoteConfigStructure& AdsInfo() const { return adsInfo; }
  BannerType CurrentBanner() const { return m_currentBanner; }
  bool bannerWanted() const { return m_currentBanner != BannerType::NONE; }
  bool bannerCollapsible() const { return m_currentBanner == BannerType::COLLAPSIBLE; }
  bool IsLowMemoryDevice() const { return m_isLowMemoryDevice; }
  int LastStoredTime() const { return m_lastStoredTime; }
  bool PlayedTimeRunning() const { return m_phasesSequence.Running(); }
  bool BannerResetRunning() const { return m_isBannerResetRunning; }
  // The back-end, while its component lives; null before the choice and with none.
  IAdsSystem* AdsSystem() const { return m_adsSystemComponent ? m_adsSystem : nullptr; }

  // Relays of the back-end's events (subscribed by AdsSystems).
  template <engine::Event<>* Slot>
  void Relay() {
    Slot->Raise();
  }
  void RelaySDKInitialized();
  void RelayLog(const std::string& log, AdLogContext context);
  void RelayRewardEarned();
  void RelayAdStateChanged(AdFormat format, bool isLoaded) { OnAdStateChanged.Raise(format, isLoaded); }
  void RelayMetricsUpdated(AdFormat format, std::int32_t requests, std::int32_t fills, std::int32_t noFills) {
    OnMetricsUpdated.Raise(format, requests, fills, noFills);
  }
  void RelayPaidAdmob(sdk::mobileads::AdValue value, std::string adapter) {
    OnPaidEvent_Admob.Raise(std::move(value), std::move(adapter));
  }
  void RelayPaidLevelPlay(sdk::mediation::ImpressionData data) { OnPaidEvent_LevelPlay.Raise(std::move(data)); }

  // Played-time phases (AdsManagerPhases.cpp).
  void InitAdmobPhases();
  void ResetBannerSystem();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Coroutine StartUp();
  engine::Coroutine ElapsedTimeSequence(int saveIntervalSeconds);
  engine::Coroutine BannerReset();
  void ReadRemoteSettings();
  void DetectRegion();
  IAdsSystem* ChooseAdsSystem();
  IAdsSystem* AttachAdsSystem(const char* className, const char* networkName);
  PhaseLengths Lengths() const;
  void PrepareIds();
  void LogDeviceFacts();
  void OnLowMemory();
  bool BlockedByNoAds() const { return m_currentAdPhase == AdPhase::NO_ADS; }
  bool WithAdmob() const;
  IAdmobAdsSystem* Admob() const;
  void UnsubscribeRelays();
  void ShowWishedBanner();

  IAdsSystem* m_adsSystem = nullptr;
  engine::Ref<engine::Component> m_adsSystemComponent;
  std::string m_adsSystemClass;
  bool m_relaysSubscribed = false;
  bool m_isAdNetworkSelected = false;
  std::optional<LocationInfo> m_locationInfo;
  bool m_hasLowMemoryWarning = false;
  OptionalAdPhase m_currentAdPhase;
  RemoteConfigStructure adsInfo;
  bool m_isLowMemoryDevice = false;
  int m_lastStoredTime = 0;
  engine::CoroutineHandle m_phasesSequence;
  std::function<void()> m_rewardedCallback;
  BannerType m_currentBanner = BannerType::NONE;
  bool m_isBannerResetRunning = false;
  PhasesAdId m_admobBannerID;
  PhasesAdId m_admobInterstitialID;
  std::string m_admobRewardedID;
  std::string m_admobRewardedInterstitialID;
  std::string m_admobAppOpenAdID;
  std::string m_levelPlayAppKey;
  bool m_lowMemorySubscribed = false;
  // The chosen network's class is not in this build (the run goes on without ads).
  bool m_backendMissing = false;
};

}  // namespace Zelquin
