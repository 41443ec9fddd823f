/*
 * Runs the ads manager against recording test back-ends and checks what it lets through, which
 * network it picks, and what it logs, relays and reports. Apart from the tablet arithmetic, each
 * test builds a run with Start(), then makes static AdsManager calls or raises events on the test
 * back-end, and reads the answer from the back-end's call list, the manager's events or its
 * getters. The manager's events are static and outlive a run, so handlers are added under the
 * address of a local owner and removed before that owner goes.
 */
#include "game/ads/AdsManager.hpp"

#include <gtest/gtest.h>

#include "tests/game/ads/AdsManagerFixture.hpp"

using Zelquin::AdFormat;
using Zelquin::AdNetwork;
using Zelquin::AdPhase;
using Zelquin::AdsManager;
using Zelquin::BannerType;

namespace ads_test {
namespace {

using Calls = std::vector<std::string>;

// Lines the manager sent on OnLogSent while alive.
struct AdLines {
  AdLines() {
    // The handler captures this object's address, so the object has to stay where it was made.
    // Tests declare it before Start(), because the first lines are sent during the start-up
    // frames.
    AdsManager::OnLogSent.Add(this, [this](const std::string& text, Zelquin::AdLogContext) { lines.push_back(text); });
  }
  // The event is static; a handler left on it would write into a destroyed vector at the next log
  // line.
  ~AdLines() { AdsManager::OnLogSent.Remove(this); }
  bool Has(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
  std::vector<std::string> lines;
};

TEST_F(AdsManagerTest, NoAdsBlocksEverythingButRewardedAndRecordsTheBannerWish) {
  // Each row runs once in NO_ADS and once in HIGH_CPM, with the expected back-end calls and answer
  // for both. Rows for queries expect an answer and no recorded call. Rewarded ads are the
  // exception to the block: their query answers true and their show goes through in both phases.
  struct Case {
    const char* name;
    std::function<bool()> act;  // the query's answer; commands answer false
    Calls noAdsCalls;
    bool noAdsAnswer;
    Calls highCpmCalls;
    bool highCpmAnswer;
  } cases[] = {
      {"ShowBanner(true)", [] { AdsManager::ShowBanner(true); return false; }, {}, false, {"ShowBanner(true)"}, false},
      {"HideBanner", [] { AdsManager::HideBanner(); return false; }, {}, false, {"HideBanner"}, false},
      {"DestroyBanner", [] { AdsManager::DestroyBanner(); return false; }, {}, false, {"DestroyBanner"}, false},
      {"IsInterstitialAdLoaded", [] { return AdsManager::IsInterstitialAdLoaded(); }, {}, false, {}, true},
      {"WillInterstitialBeShown", [] { return AdsManager::WillInterstitialBeShown(); }, {}, false, {}, true},
      {"ShowInterstitialAd", [] { AdsManager::ShowInterstitialAd(); return false; }, {}, false, {"ShowInterstitialAd"}, false},
      {"IsAppOpenAdLoaded", [] { return AdsManager::IsAppOpenAdLoaded(); }, {}, false, {}, true},
      {"ShowAppOpenAd", [] { AdsManager::ShowAppOpenAd(); return false; }, {}, false, {"ShowAppOpenAd"}, false},
      {"IsRewardedAdLoaded", [] { return AdsManager::IsRewardedAdLoaded(); }, {}, true, {}, true},
      {"ShowRewarded", [] { AdsManager::ShowRewarded(); return false; }, {"ShowRewarded"}, false, {"ShowRewarded"}, false},
  };
  // The default device has 4 GB, above the 2 GB limit, so the high-end times apply: NO_ADS covers
  // the first 100 of played time. A stored 0 falls inside it and 150 past it.
  for (const int stored : {0, 150}) {
    auto& m = Start({.storedPlayedTime = stored});
    ASSERT_EQ(m.CurrentAdPhase(), stored == 0 ? AdPhase::NO_ADS : AdPhase::HIGH_CPM);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(stored));
      // Cleared for each row, or the list would still hold Initialize and the calls of the rows
      // before.
      admob()->calls.clear();
      const bool answer = c.act();
      EXPECT_EQ(admob()->calls, stored == 0 ? c.noAdsCalls : c.highCpmCalls);
      EXPECT_EQ(answer, stored == 0 ? c.noAdsAnswer : c.highCpmAnswer);
    }
    AdsManager::ShowBanner(true);
    EXPECT_EQ(m.CurrentBanner(), BannerType::COLLAPSIBLE);  // the wish is kept, blocked or not
    AdsManager::HideBanner();
    EXPECT_EQ(m.CurrentBanner(), BannerType::NONE);
  }
}

TEST_F(AdsManagerTest, WithoutABackEndEveryRequestDoesNothing) {
  // With the remote configuration not ready, the manager has chosen no network when Start()
  // returns, so the calls below meet no back-end.
  auto& m = Start({.remoteReady = false});
  int rewards = 0;
  // Counts rewards to show that asking for a rewarded ad with no back-end does not grant one.
  AdsManager::OnRewardEarned.Add(&rewards, [&] { ++rewards; });
  EXPECT_FALSE(AdsManager::IsRewardedAdLoaded());
  AdsManager::ShowRewarded();
  AdsManager::ShowInterstitialAd();
  AdsManager::ShowBanner();
  // The banner wish is remembered even though nothing can show it yet.
  EXPECT_TRUE(m.bannerWanted());
  EXPECT_FALSE(AdsManager::IsSDKInitialized());
  EXPECT_FALSE(AdsManager::GetSelectedAdNetwork());
  EXPECT_EQ(AdsManager::GetBannerHeight(), 0.0f);
  EXPECT_FALSE(AdsManager::IsConsentFormModificationReady());
  EXPECT_EQ(rewards, 0);
  AdsManager::OnRewardEarned.Remove(&rewards);
}

TEST_F(AdsManagerTest, StartUpLogsInOrderAndWaitsForTheRemoteConfigurationWithoutLimit) {
  AdLines ad;
  engine::LogCapture console;
  auto& m = Start({.remoteReady = false});
  // Thirty seconds without an answer must neither give up nor fall back to a network.
  Advance(30);
  EXPECT_FALSE(m.IsAdNetworkSelected());
  EXPECT_EQ(ad.lines, (std::vector<std::string>{"Checking Firebase availability"}));  // no line per poll
  analytics->isRemoteReady_ = true;
  // Long enough for the manager to look again, see the flag and finish its selection.
  Advance(1.1);
  ASSERT_TRUE(m.IsAdNetworkSelected());
  // The whole list is compared, which fixes the order too. 4096 MB is logged as 4 GB, and 4 is
  // over the limit of 2, hence the high-end line.
  EXPECT_EQ(ad.lines, (std::vector<std::string>{
                          "Checking Firebase availability", "Country: US, Region: NON_RUSSIA", "Device memory: 4 GB",
                          "AdsInfo retrieved", "Time between fullscreen ads: 30", "High-end device (Limit: 2GB)",
                          "NoAds time. high-end: 100. low-end: 200", "HighCPM time. high-end: 100. low-end: 200",
                          "MediumCPM time. high-end: 100. low-end: 200"}));
  // The console gets the locale line and the device tier, not the region or memory lines.
  std::vector<std::string> printed;
  for (const auto& l : console.lines) printed.push_back(l.text);
  // Gives the position of the first match. A text that was not printed gives printed.size(), which
  // is how the region and memory lines are shown to be absent from the console.
  auto at = [&](const std::string& text) { return std::find(printed.begin(), printed.end(), text) - printed.begin(); };
  EXPECT_LT(at("Checking Firebase availability"), at("Locale country code: US"));
  EXPECT_LT(at("Locale country code: US"), at("AdsInfo retrieved"));
  EXPECT_EQ(at("Country: US, Region: NON_RUSSIA"), static_cast<long>(printed.size()));
  EXPECT_EQ(at("Device memory: 4 GB"), static_cast<long>(printed.size()));
  EXPECT_EQ(admob()->calls, (Calls{"Initialize"}));
  EXPECT_EQ(AdsManager::GetSelectedAdNetwork(), AdNetwork::ADMOB);
}

TEST_F(AdsManagerTest, RegionAndAnrPolicyChooseTheNetwork) {
  // After an earlier ANR, action 1 moves any region to LevelPlay, 2 leaves the run without ads,
  // and 0 or an unlisted value such as 7 changes nothing. Without one, the region decides: RU gets
  // LevelPlay and US gets AdMob. Phases are expected just where AdMob serves.
  struct Case {
    const char* country;
    int anrs;
    int action;
    std::optional<AdNetwork> network;
    bool phases;
    const char* policyLine;  // "" for none
  } cases[] = {
      {"US", 0, 0, AdNetwork::ADMOB, true, ""},
      {"RU", 0, 0, AdNetwork::LEVELPLAY, false, ""},
      {"US", 1, 1, AdNetwork::LEVELPLAY, false, "User experienced ANRs before, Ads will be served by LevelPlay"},
      {"RU", 1, 1, AdNetwork::LEVELPLAY, false, "User experienced ANRs before, Ads will be served by LevelPlay"},
      {"US", 1, 7, AdNetwork::ADMOB, true, "User experienced ANRs before, but Ads will continue normally"},
      {"US", 1, 0, AdNetwork::ADMOB, true, "User experienced ANRs before, but Ads will continue normally"},
      {"US", 1, 2, std::nullopt, false, "User experienced ANRs before, Ads will be disabled"},
      {"US", 0, 2, AdNetwork::ADMOB, true, ""},  // the policy needs an earlier ANR
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " anrs " + std::to_string(c.anrs) + " action " + std::to_string(c.action));
    // Settings survive from one Start() to the next, and storedAnrs 0 writes nothing, so the ANR
    // count of 1 from earlier rows would otherwise still be there in the last row and turn its ads
    // off.
    engine::Settings::DeleteAll();
    std::vector<std::optional<AdNetwork>> selected;
    // Added before Start(), since the selection is made and announced during its frames.
    AdsManager::OnAdNetworkSelected.Add(&selected, [&](Zelquin::OptionalAdNetwork n) { selected.push_back(n); });
    AdLines ad;
    auto& m = Start({.country = c.country,
                     .adSettings = "{\"ActionWithANR\":" + std::to_string(c.action) + "}",
                     .storedAnrs = c.anrs,
                     .scene = [](AdsManager& s) { s.m_useBanner = s.m_useInterstitial = true; }});
    AdsManager::OnAdNetworkSelected.Remove(&selected);
    // Exactly one announcement is expected per run, and a run without a network announces an
    // absent value instead of staying silent.
    EXPECT_EQ(selected, (std::vector<std::optional<AdNetwork>>{c.network}));
    EXPECT_EQ(AdsManager::GetSelectedAdNetwork(), c.network);
    EXPECT_EQ(m.CurrentAdPhase().has_value(), c.phases);
    if (*c.policyLine) {
      EXPECT_TRUE(ad.Has(c.policyLine));
    }
    // The device tier is logged outside Russia whatever the network.
    EXPECT_EQ(ad.Has("High-end device (Limit: 2GB)"), std::string(c.country) == "US" && c.network.has_value());
    if (!c.network) {
      EXPECT_TRUE(ad.Has("AdsSystem could not be created, Ads will not be shown this session"));
      // The scene switched both formats on, so the manager itself must have turned them off when
      // no back-end could be made.
      EXPECT_FALSE(m.UseBanner() || m.UseInterstitial());
      // Here "selected" means that the decision has been taken, even when the decision is no
      // network.
      EXPECT_TRUE(m.IsAdNetworkSelected());
    }
  }
}

TEST_F(AdsManagerTest, RussiaAndLevelPlayLeaveThePhaseAbsentSoNothingIsBlocked) {
  // A played time of 0 would mean NO_ADS with AdMob. With no phase the same requests must reach
  // the back-end.
  auto& m = Start({.country = "RU", .storedPlayedTime = 0});
  EXPECT_FALSE(m.CurrentAdPhase());
  EXPECT_FALSE(m.PlayedTimeRunning());
  AdsManager::ShowBanner(true);  // LevelPlay has no collapsible banner
  AdsManager::ShowInterstitialAd();
  EXPECT_TRUE(AdsManager::IsInterstitialAdLoaded());
  EXPECT_EQ(levelPlay()->calls, (Calls{"Initialize", "ShowBanner(false)", "ShowInterstitialAd"}));
  EXPECT_FALSE(AdsManager::IsAppOpenAdLoaded());  // AdMob only
  EXPECT_FALSE(AdsManager::IsRewardedInterstitialAdLoaded());
}

TEST_F(AdsManagerTest, AMissingNetworkClassLeavesTheRunWithoutAdsButLogsTheDevice) {
  AdLines ad;
  engine::LogCapture console;
  // Gone after the manager woke, when the built-in back-ends were registered.
  auto& m = Start({.scene = [](Zelquin::AdsManager&) { Zelquin::AdsSystems::Unregister(Zelquin::kAdmobAdsSystem); }});
  EXPECT_TRUE(console.Contains("the AdMob network is not available in this build"));
  // The selection counts as finished although the chosen network could not be created.
  EXPECT_TRUE(m.IsAdNetworkSelected());
  EXPECT_FALSE(AdsManager::GetSelectedAdNetwork());
  // The tier is logged here without a network, unlike in the ANR case with action 2, where ads are
  // disabled and the line is absent.
  EXPECT_TRUE(ad.Has("High-end device (Limit: 2GB)"));
  EXPECT_FALSE(m.CurrentAdPhase());
}

TEST_F(AdsManagerTest, RewardsGoToTheOneShotReceiverUntilTheNextShow) {
  Start({.storedPlayedTime = 500});
  int events = 0;
  int received = 0;
  AdsManager::OnRewardEarned.Add(&events, [&] { ++events; });
  // While a receiver is set it takes the rewards in place of the shared event, so the event's
  // counter stays at 0.
  AdsManager::ShowRewarded([&] { ++received; });
  TestAdmob::OnRewardEarned.Raise();
  TestAdmob::OnRewardEarned.Raise();  // not cleared by a reward
  EXPECT_EQ(received, 2);
  EXPECT_EQ(events, 0);
  // A show without a receiver drops the earlier one, and the next reward goes to the shared event
  // again.
  AdsManager::ShowRewarded();
  TestAdmob::OnRewardEarned.Raise();
  EXPECT_EQ(received, 2);
  EXPECT_EQ(events, 1);
  AdsManager::OnRewardEarned.Remove(&events);
}

TEST_F(AdsManagerTest, RelaysCarryTheBackEndsEventsUntilTheManagerIsDisabled) {
  auto& m = Start({.storedPlayedTime = 500});
  engine::LogCapture console;
  std::vector<std::pair<AdFormat, bool>> states;
  AdsManager::OnAdStateChanged.Add(&states, [&](AdFormat f, bool loaded) { states.emplace_back(f, loaded); });
  int paid = 0;
  // Adds up the micros so that a payment relayed after the manager is disabled would show in the
  // sum.
  AdsManager::OnPaidEvent_Admob.Add(&paid, [&](sdk::mobileads::AdValue v, std::string adapter) {
    paid += static_cast<int>(v.valueMicros);
    EXPECT_EQ(adapter, "adapter");
  });
  TestAdmob::OnAdStateChanged.Raise(AdFormat::REWARDED, true);
  TestAdmob::OnPaidEvent.Raise({1500, "EUR", {}}, "adapter");
  TestAdmob::OnLogSent.Raise("[Banner.OnLoadedEvent]", Zelquin::AdLogContext::BANNER);
  EXPECT_TRUE(console.Contains("[Banner.OnLoadedEvent]"));  // back-end lines reach the console

  AdsManager::ShowBanner(true);  // wished before the SDK is ready: asked again at readiness
  // Clears Initialize and the early ShowBanner(true), so that what is left was caused by readiness
  // alone.
  admob()->calls.clear();
  TestAdmob::OnSDKInitialized.Raise();
  EXPECT_EQ(admob()->calls, (Calls{"ShowBanner(true)"}));

  // Deactivating the object disables the manager, which has to let go of the back-end's events.
  m.gameObject()->SetActive(false);
  TestAdmob::OnAdStateChanged.Raise(AdFormat::BANNER, true);
  TestAdmob::OnPaidEvent.Raise({1, "EUR", {}}, "adapter");
  // The BANNER state and the payment of 1 were raised too late: the list keeps its single entry
  // and the sum stays 1500, not 1501.
  EXPECT_EQ(states, (std::vector<std::pair<AdFormat, bool>>{{AdFormat::REWARDED, true}}));
  EXPECT_EQ(paid, 1500);
  AdsManager::OnAdStateChanged.Remove(&states);
  AdsManager::OnPaidEvent_Admob.Remove(&paid);
}

TEST_F(AdsManagerTest, LowMemoryIsReportedOncePerRunInWholeGigabytesHalfToEven) {
  // Ties go to the even number: 1536 MB is 1.5 GB and gives 2, 2560 MB is 2.5 and also gives 2,
  // 3584 MB is 3.5 and gives 4. 4096 MB is exactly 4.
  struct Case {
    int megabytes;
    const char* memory;
  } cases[] = {{1536, "2"}, {2560, "2"}, {3584, "4"}, {4096, "4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.megabytes);
    Start({.memoryMb = c.megabytes});
    // The device's warning and the forced one share the once-per-run limit. Each row starts a new
    // run, which lifts it again.
    engine::Device::RaiseLowMemory();
    AdsManager::ForceLowMemoryEvent();  // a second warning sends nothing
    ASSERT_EQ(analytics->eventList.size(), 1u);
    const auto event = analytics->eventList[0].ToAnalyticsEvent();
    EXPECT_EQ(event.name, "low_memory");
    ASSERT_EQ(event.parameters.size(), 3u);
    EXPECT_EQ(event.parameters[0], (sdk::AnalyticsParameter{"memory", std::string(c.memory)}));
    EXPECT_EQ(event.parameters[1].name, "model");
    EXPECT_EQ(event.parameters[2], (sdk::AnalyticsParameter{"action", std::string("none")}));
  }
}

TEST_F(AdsManagerTest, LowMemoryWithoutAnalyticsIsSpent) {
  Start();
  // Destroyed at once, so the first forced warning finds no analytics to send to.
  engine::Object::DestroyImmediate(analytics->gameObject());
  AdsManager::ForceLowMemoryEvent();
  auto replacement = engine::GameObject::Create("Services2")->AddComponent<Supermarket_Game::FirebaseManager>();
  // Analytics is back, but the warning was used up by the first call and is not sent afterwards.
  AdsManager::ForceLowMemoryEvent();
  EXPECT_TRUE(replacement->eventList.empty());
}

TEST(AdsManagerTablet, DiagonalOverSixAndAHalfInchesAndAspectUnderTwo) {
  // Both conditions must hold. 1200x1920 at 240 dpi has a diagonal of about 2264 pixels, or 9.43
  // in, and an aspect of 1.6. The 6.58 in phone passes the size limit and fails on aspect alone,
  // as does 1600x3200 at exactly 2. A dpi of 0 answers false, where dividing by it would give an
  // endless diagonal.
  struct Case {
    float w, h, dpi;
    bool tablet;
  } cases[] = {
      {1200, 1920, 240, true},   // 9.43 in, 1.6
      {1920, 1200, 240, true},   // either orientation
      {1080, 2400, 400, false},  // 6.58 in, 2.22
      {1080, 1920, 480, false},  // 4.59 in
      {1600, 3200, 240, false},  // aspect exactly 2
      {1200, 1920, 0, false},    // no dpi reported
  };
  for (const auto& c : cases) EXPECT_EQ(AdsManager::IsTablet(c.w, c.h, c.dpi), c.tablet) << c.w << "x" << c.h << "@" << c.dpi;
}

TEST_F(AdsManagerTest, UnreadableAdSettingsKeepTheDefaultsWithOneLine) {
  // Reading is all or nothing: the row with a wrong member type has a valid TimeNoAds of 5, yet
  // 100 must stay. 99999999999 does not fit in 32 bits, and 1e300 is beyond the range of a float.
  struct Case {
    const char* name;
    std::optional<std::string> text;
  } cases[] = {
      {"absent", std::nullopt},
      {"empty", ""},
      {"not JSON", "{TimeNoAds: 5"},
      {"an array", "[1, 2, 3]"},
      {"a wrong member type", R"({"TimeNoAds": 5, "TimeHighCPM": "ten"})"},
      {"a huge whole number", R"({"TimeNoAds": 99999999999})"},
      {"a huge float", R"({"TimeBetweenFullScreenAds": 1e300})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    auto& m = Start({.adSettings = c.text});
    int lines = 0;
    // Counts by a part of the line; one unreadable text must be reported once, not once per
    // member.
    for (const auto& l : log.lines) lines += l.text.find("default ads settings") != std::string::npos;
    EXPECT_EQ(lines, 1);
    const auto& s = m.AdsInfo();
    EXPECT_EQ(s.TimeNoAds, 100);
    EXPECT_EQ(s.TimeHighCPM, 100);
    EXPECT_EQ(s.LowEndTimeMediumCPM, 200);
    EXPECT_EQ(s.RAM_Limit_GB, 2);
    EXPECT_EQ(s.TimeBetweenFullScreenAds, 30.0f);
    EXPECT_EQ(m.CurrentAdPhase(), AdPhase::NO_ADS);  // the phases still run on the defaults
  }
}

TEST_F(AdsManagerTest, ReadableAdSettingsReplaceTheRecordWithNegativesRemoved) {
  auto& m = Start({.adSettings = R"({"TimeNoAds": -5, "RAM_Limit_GB": 8, "TimeBetweenFullScreenAds": -2.5,
                                    "ActionWithANR": -1, "Unknown": true, "LowEndTimeHighCPM": 60.0})"});
  // -5 becomes 0, while -1 in ActionWithANR stays, as it is a choice and not a limit. 60.0 is
  // written with a fraction part but still read as the whole number 60, and the unknown member
  // does not make the text unreadable.
  const auto& s = m.AdsInfo();
  EXPECT_EQ(s.TimeNoAds, 0);
  EXPECT_EQ(s.RAM_Limit_GB, 8);
  EXPECT_EQ(s.TimeBetweenFullScreenAds, -2.5f);  // not an integer limit: left as it is
  EXPECT_EQ(s.ActionWithANR, -1);
  EXPECT_EQ(s.LowEndTimeHighCPM, 60);
  EXPECT_EQ(s.TimeHighCPM, 100);  // absent: the default
  EXPECT_TRUE(m.IsLowMemoryDevice());  // 4 GB < 8
}

TEST_F(AdsManagerTest, IdsAreTrimmedCopies) {
  // The padded ids are set before the first frame and read after Start(), by which time the
  // getters must give them without the blanks, tabs and line ends around them.
  auto& m = Start({.scene = [](AdsManager& s) {
    s.m_admobIdsAndroid.m_banner = {" high ", "\tmedium", "normal\n"};
    s.m_admobIdsAndroid.m_rewarded = "  rewarded  ";
    s.m_androidLevelPlayAppKey = " key ";
  }});
  EXPECT_EQ(m.AdmobBannerID().m_highCPM, "high");
  EXPECT_EQ(m.AdmobBannerID().m_mediumCPM, "medium");
  EXPECT_EQ(m.AdmobBannerID().m_normalCPM, "normal");
  EXPECT_EQ(m.AdmobRewardedID(), "rewarded");
  EXPECT_EQ(m.LevelPlayAppKey(), "key");
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItsObjectAndTheFirstStays) {
  auto& first = Start();
  engine::Ref<engine::GameObject> second(engine::GameObject::Create("AdsManager2"));
  second->AddComponent<AdsManager>();
  // No frame runs in between: the second manager's object is gone as soon as the component has
  // been added.
  EXPECT_FALSE(second);
  EXPECT_EQ(AdsManager::Instance.get(), &first);
}

}  // namespace
}  // namespace ads_test
