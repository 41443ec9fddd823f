// The ads manager's start-up sequence: remote settings, region, ANR policy,
// the choice of back-end, ids, relays, device tier, and the SDK start.
#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Templates.hpp"
#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/AdsSystems.hpp"
#include "game/ads/IAdsSystem.hpp"
#include "game/ads/SystemControlZQN.hpp"
#include "game/remote/FirebaseManager.hpp"
#include "sdk/bridge/Bridge.hpp"
#include "sdk/firebase/Firebase.hpp"

namespace Zelquin {
namespace {

// Cuts whitespace at both ends only and keeps it inside. For " ab \n", first is 1 and last is 2,
// so two characters from index 1 remain; text of whitespace alone gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

PhasesAdId Trimmed(const PhasesAdId& ids) {
  return {Trimmed(ids.m_highCPM), Trimmed(ids.m_mediumCPM), Trimmed(ids.m_normalCPM)};
}

const char* RegionName(Region region) { return region == Region::RUSSIA ? "RUSSIA" : "NON_RUSSIA"; }

// Also false while no FirebaseManager exists, so the poll in StartUp waits for the instance as
// well as for its flag.
bool RemoteReady() {
  auto analytics = Supermarket_Game::FirebaseManager::Instance;
  return analytics && analytics->isRemoteReady_;
}

}  // namespace

// Each step feeds the next: the remote settings and the region decide the back-end, and ids and
// relays are in place before its SDK starts. The wait for remote settings has no time-out, so
// until they are ready no network is chosen and no ad is requested.
engine::Coroutine AdsManager::StartUp() {
  if (m_enableDebugger) {
    if (auto* overlay = engine::Templates::Load(kDebuggerResource)) {
      engine::Instantiate(overlay);
    } else {
      engine::Log::Warning("AdsManager: the debug overlay \"{}\" is not in this build", kDebuggerResource);
    }
    co_await engine::WaitForEndOfFrame{};
  }
  // Reads its stored count when attached, before the policy below asks it.
  gameObject()->AddComponent<SystemControlZQN>();
  co_await engine::WaitForEndOfFrame{};

  Log("Checking Firebase availability", AdLogContext::GENERAL, true);
  while (!RemoteReady()) co_await engine::WaitForSeconds{1.0f};

  ReadRemoteSettings();
  DetectRegion();
  IAdsSystem* backend = ChooseAdsSystem();
  // A null back-end without m_backendMissing, as under the NOADS policy, ends the sequence here. A
  // network absent from the table sets that flag instead, and the ids and device facts are still
  // worked out.
  if (!backend && !m_backendMissing) {
    Log("AdsSystem could not be created, Ads will not be shown this session");
    co_return;
  }
  co_await engine::WaitForEndOfFrame{};

  PrepareIds();
  // Relays are subscribed before Initialize, because a back-end may raise events inside that call;
  // LevelPlay reports every format as not loaded there, and a later subscription would miss it.
  if (backend) {
    if (const auto* entry = AdsSystems::Find(m_adsSystemClass)) {
      entry->relays(this, true);
      m_relaysSubscribed = true;
    }
  }
  // Does more than log: it sets the device tier and, for AdMob, starts the played-time phases, so
  // it has to run before the SDK start.
  LogDeviceFacts();
  if (backend && AdsSystem() && !backend->IsSDKInitialized()) backend->Initialize();
}

void AdsManager::ReadRemoteSettings() {
  auto* firebase = sdk::Firebase::Instance();
  const std::string text = firebase ? firebase->GetRemoteConfig().GetString(REMOTE_CONFIG_JSON_NAME) : "";
  // Filled apart from adsInfo, so a read that fails half-way cannot leave a mix of old and new
  // values.
  RemoteConfigStructure read;
  // Unreadable settings keep the record the manager started with.
  if (ReadAdSettings(text, read)) adsInfo = read;
}

void AdsManager::DetectRegion() {
  // An empty answer counts as no answer. The text is kept apart from the
  // optional so that optimised builds see it always initialised.
  const std::string country =
      sdk::AsString(sdk::Bridge::CallStatic("java.util.Locale", "getDefault.getCountry")).value_or("");
  engine::Log::Info("Locale country code: {}", country);
  const std::optional<std::string> code =
      country.empty() ? std::nullopt : std::optional<std::string>(country);
  const Region region = LocationInfo::RegionOf(code);
  // Stored before the event is raised, so that listeners, and ChooseAdsSystem after them, find the
  // region in place.
  m_locationInfo.emplace(code, region);
  Log(fmt::format("Country: {}, Region: {}", country.empty() ? std::string("UNKNOWN") : country, RegionName(region)));
  OnRegionDetected.Raise(region);
}

// Looks the class up and lets its entry add the component to the manager's own object. The class
// name is kept because StartUp uses it to find the relays again. For an unknown name only
// m_backendMissing changes and the result is null.
IAdsSystem* AdsManager::AttachAdsSystem(const char* className, const char* networkName) {
  const auto* entry = AdsSystems::Find(className);
  if (!entry) {
    m_backendMissing = true;
    engine::Log::Warning("AdsManager: the {} network is not available in this build; this run goes on without ads",
                         networkName);
    return nullptr;
  }
  // For classes registered through the template, both pointers refer to the same object, once as a
  // component and once as the ads interface.
  auto [component, backend] = entry->attach(gameObject());
  m_adsSystemClass = className;
  m_adsSystemComponent = component;
  m_adsSystem = backend;
  return backend;
}

// The ANR policy goes before the region. A separate flag records that a decision was made, since
// NOADS decides on no back-end at all and a null pointer alone would let the region rule attach
// one.
IAdsSystem* AdsManager::ChooseAdsSystem() {
  IAdsSystem* backend = nullptr;
  bool decided = false;
  if (SystemControlZQN::Instance && SystemControlZQN::Instance->HadANR()) {
    // The number comes from the settings record; a value that matches neither case falls to the
    // default, and the region then chooses as usual.
    switch (static_cast<ActionsWithANR>(adsInfo.ActionWithANR)) {
      case ActionsWithANR::NOADS:
        Log("User experienced ANRs before, Ads will be disabled");
        m_useBanner = m_useInterstitial = m_useRewarded = m_useRewardedInterstitial = m_useAppOpenAd = false;
        if (m_currentBanner != BannerType::NONE) DestroyBanner();
        decided = true;
        break;
      case ActionsWithANR::CHANGE_TO_LEVELPLAY:
        Log("User experienced ANRs before, Ads will be served by LevelPlay");
        backend = AttachAdsSystem(kLevelPlayAdsSystem, "LevelPlay");
        decided = true;
        break;
      default:
        Log("User experienced ANRs before, but Ads will continue normally");
        break;
    }
  }
  if (!decided) {
    // A missing location record leads to AdMob, like every region other than RUSSIA.
    backend = m_locationInfo && m_locationInfo->_region == Region::RUSSIA ? AttachAdsSystem(kLevelPlayAdsSystem, "LevelPlay")
                                                                          : AttachAdsSystem(kAdmobAdsSystem, "AdMob");
  }
  m_isAdNetworkSelected = true;
  // Raised even when no network was attached: the empty value tells listeners that the choice is
  // over, and the flag above is already set when they run.
  OnAdNetworkSelected.Raise(backend ? OptionalAdNetwork(backend->NetworkName()) : std::nullopt);
  return backend;
}

// Copies the configured ids without stray edge whitespace. It must run before Initialize, where
// LevelPlay reads its key from the manager.
void AdsManager::PrepareIds() {
  m_levelPlayAppKey = Trimmed(m_androidLevelPlayAppKey);
  m_admobBannerID = Trimmed(m_admobIdsAndroid.m_banner);
  m_admobInterstitialID = Trimmed(m_admobIdsAndroid.m_interstitial);
  m_admobRewardedID = Trimmed(m_admobIdsAndroid.m_rewarded);
  m_admobRewardedInterstitialID = Trimmed(m_admobIdsAndroid.m_rewardedInterstitial);
  m_admobAppOpenAdID = Trimmed(m_admobIdsAndroid.m_appOpenAd);
}

void AdsManager::LogDeviceFacts() {
  // The factor is 1/1024, so a reported 3072 becomes 3.0.
  const float gigabytes = static_cast<float>(engine::Device::systemMemorySize()) * 0.0009765625f;
  Log(fmt::format("Device memory: {} GB", gigabytes));
  // For any other region the device tier keeps its earlier value and no phases are started.
  if (!m_locationInfo || m_locationInfo->_region != Region::NON_RUSSIA) return;
  // Zeroes the phase lengths of both tiers, since the tier is not known yet; InitAdmobPhases reads
  // them further down.
  if (m_avoidNoAdsPhaseForTest) {
    adsInfo.TimeNoAds = adsInfo.TimeHighCPM = adsInfo.TimeMediumCPM = 0;
    adsInfo.LowEndTimeNoAds = adsInfo.LowEndTimeHighCPM = adsInfo.LowEndTimeMediumCPM = 0;
    adsInfo.TimeBetweenFullScreenAds = 1;
  }
  Log("AdsInfo retrieved", AdLogContext::GENERAL, true);
  // The comparison is strict: with a limit of 3, a device at exactly 3.0 is high-end. Lengths()
  // picks its set by this flag, so it must be set before the phases start.
  m_isLowMemoryDevice = gigabytes < static_cast<float>(adsInfo.RAM_Limit_GB);
  Log(fmt::format("Time between fullscreen ads: {}", adsInfo.TimeBetweenFullScreenAds), AdLogContext::GENERAL, true);
  Log(fmt::format("{}-end device (Limit: {}GB)", m_isLowMemoryDevice ? "Low" : "High", adsInfo.RAM_Limit_GB),
      AdLogContext::GENERAL, true);
  Log(fmt::format("NoAds time. high-end: {}. low-end: {}", adsInfo.TimeNoAds, adsInfo.LowEndTimeNoAds),
      AdLogContext::GENERAL, true);
  Log(fmt::format("HighCPM time. high-end: {}. low-end: {}", adsInfo.TimeHighCPM, adsInfo.LowEndTimeHighCPM),
      AdLogContext::GENERAL, true);
  Log(fmt::format("MediumCPM time. high-end: {}. low-end: {}", adsInfo.TimeMediumCPM, adsInfo.LowEndTimeMediumCPM),
      AdLogContext::GENERAL, true);
  if (AdsSystem() && AdsSystem()->NetworkName() == AdNetwork::ADMOB) InitAdmobPhases();
}

}  // namespace Zelquin
