/*
 * Drives the real LevelPlay back-end through the ads manager on a simulated mediation SDK and
 * checks request timing, banner retries, refusals, rewards, paid events and metrics. Run() builds
 * the SDK from a Network and then starts the manager, whose frames also move the SDK's clock, so
 * answers fall due as game time passes. An audit listener stores each ad request with its game
 * time and a log handler collects the lines; the tests read both. The banner height check at the
 * end is plain arithmetic and needs no run.
 */
#include "game/ads/LevelPlayAdsSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.hpp"
#include "sdk/adnet/AdAudit.hpp"
#include "sdk/common/SdkClock.hpp"
#include "sdk/mediation/Mediation.hpp"
#include "tests/game/ads/AdsManagerFixture.hpp"

using Zelquin::AdFormat;
using Zelquin::AdNetwork;
using Zelquin::AdsManager;
using Zelquin::LevelPlayAdsSystem;
using sdk::AdKind;
using sdk::mediation::BannerSize;

namespace ads_test {
namespace {

// How the simulated network answers: fills in percent, where 0 makes each load fail and 100 makes
// each succeed, and times in milliseconds. With the defaults the SDK is ready after 0.1 s and a
// load answers after 0.2 s.
struct Network {
  int initMs = 100;
  int bannerFill = 100;
  int interstitialFill = 100;
  int rewardedFill = 100;
  int bannerMs = 200;
  int interstitialMs = 200;
  int rewardedMs = 200;
};

// The manager with the real LevelPlay back-end on the simulated mediation
// SDK, whose answers arrive with the frames (stepped service clock).
class LevelPlayTest : public AdsManagerTest {
 protected:
  void SetUp() override {
    AdsManagerTest::SetUp();
    // Registered after the base SetUp so that the real back-end replaces the test class under the
    // same name; in the other order the test class would be the one created.
    Zelquin::AdsSystems::Register<LevelPlayAdsSystem>(Zelquin::kLevelPlayAdsSystem);
    // Ties the SDK's latencies to the clock that Run() advances with each frame, so the timing
    // checks do not depend on how fast the test runs.
    sdk::SdkClock::UseSteppedTime(true);
    // Notes the game time of each request next to its record; the spacing checks compare these
    // times. The listener holds this object's address, so TearDown has to take it off.
    sdk::AdAudit::SetListener([this](const sdk::AdRequestRecord& r) { requests.push_back({r.kind, engine::Time::time(), r}); });
    AdsManager::OnLogSent.Add(this, [this](const std::string& text, Zelquin::AdLogContext) { lines.push_back(text); });
  }
  void TearDown() override {
    AdsManager::OnLogSent.Remove(this);
    AdsManagerTest::TearDown();  // the back-end goes before its SDK
    mediation.reset();
    sdk::AdAudit::SetListener({});
    sdk::SdkClock::UseSteppedTime(false);
  }

  // The default key has blanks and a tab around it, so each run also goes through the trimming. A
  // scene callback in the given setup is replaced by the one built here.
  AdsManager& Run(const Network& n = {}, RunSetup setup = {.country = "RU"}, bool childDirected = true, std::string key = "  app-key \t") {
    sdk::AdsProfile profile;
    profile.initLatencyMs = n.initMs;
    profile.Of(AdKind::Banner).fillPercent = n.bannerFill;
    profile.Of(AdKind::Interstitial).fillPercent = n.interstitialFill;
    profile.Of(AdKind::Rewarded).fillPercent = n.rewardedFill;
    profile.Of(AdKind::Banner).loadLatencyMs = n.bannerMs;
    profile.Of(AdKind::Interstitial).loadLatencyMs = n.interstitialMs;
    profile.Of(AdKind::Rewarded).loadLatencyMs = n.rewardedMs;
    // Ads close by themselves after one second, which is why the tests wait two seconds after a
    // show.
    for (auto& k : profile.kinds) k.durationMs = 1000;
    mediation.reset();
    mediation.emplace(profile, std::filesystem::path());
    setup.scene = [this, childDirected, key](AdsManager& m) {
      m.m_useBanner = m.m_useInterstitial = m.m_useRewarded = true;
      m.m_tagForChildDirectedTreatment = childDirected;
      m.m_androidLevelPlayAppKey = key;
      // Added from the scene callback because Start() makes a new runtime each time, and a hook on
      // the old one would be lost. Running at the start of the frame, it moves the SDK's clock
      // before the rest of that frame is stepped.
      runtime->AddHook(engine::FramePhase::FrameStart, [] { sdk::SdkClock::Advance(engine::Time::unscaledDeltaTime()); });
    };
    return Start(setup);
  }
  // Null when the manager has no back-end or one of another class.
  LevelPlayAdsSystem* backend() const { return dynamic_cast<LevelPlayAdsSystem*>(manager->AdsSystem()); }
  int Requests(AdKind kind) const {
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [kind](const auto& r) { return r.kind == kind; }));
  }
  std::vector<double> RequestTimes(AdKind kind) const {
    std::vector<double> out;
    for (const auto& r : requests)
      if (r.kind == kind) out.push_back(r.at);
    return out;
  }
  bool Logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // Index of the first line equal to `line`, or -1.
  int LineAt(const std::string& line) const {
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }

  struct Request {
    AdKind kind;
    double at;
    sdk::AdRequestRecord record;
  };
  std::optional<sdk::mediation::Mediation> mediation;
  std::vector<Request> requests;
  std::vector<std::string> lines;
};

TEST_F(LevelPlayTest, StartsWithChildDirectedMetadataAndTheTrimmedKeyWhereverTheManagerChoosesIt) {
  struct Case {
    const char* name;
    RunSetup setup;
    bool childDirected;
    const char* flag;
  } cases[] = {
      {"Russia, children", {.country = "RU"}, true, "true"},
      {"Russia, general audience", {.country = "RU"}, false, "false"},
      {"elsewhere after an ANR", {.country = "US", .adSettings = R"({"ActionWithANR": 1})", .storedAnrs = 1}, true, "true"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The vectors belong to the test, not to the run, so the earlier row's requests and lines have
    // to go first.
    requests.clear();
    lines.clear();
    Run({}, c.setup, c.childDirected);
    ASSERT_NE(backend(), nullptr);
    EXPECT_EQ(AdsManager::GetSelectedAdNetwork(), AdNetwork::LEVELPLAY);
    EXPECT_FALSE(manager->CurrentAdPhase());  // no phases with this network
    EXPECT_EQ(mediation->metaData("is_child_directed"), c.flag);
    EXPECT_EQ(mediation->metaData("is_deviceid_optout"), c.flag);
    EXPECT_LT(LineAt("Initializing LevelPlay SDK..."), LineAt("[Init IronSource]: app-key"));
    // The frames stepped by Start() are about 0.1 s in all and do not yet complete the
    // initialisation; the half second below does.
    EXPECT_FALSE(AdsManager::IsSDKInitialized());
    Advance(0.5);
    EXPECT_TRUE(AdsManager::IsSDKInitialized());
    EXPECT_TRUE(Logged("[OnLevelPlayInitializedEvent]: version " + sdk::mediation::Mediation::PluginVersion()));
    // The metadata was in place for the first request the SDK sent.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().record.extras.at("is_child_directed"), c.flag);
    // The unit id begins with the key, so the prefix shows that the SDK was given the trimmed one.
    EXPECT_EQ(requests.front().record.unitId.rfind("app-key/", 0), 0u) << requests.front().record.unitId;
  }
}

TEST_F(LevelPlayTest, ABannerWishedEarlyIsRequestedOnReadinessAndOnlyOnce) {
  Run();
  AdsManager::ShowBanner(true);  // LevelPlay banners are never collapsible
  EXPECT_TRUE(Logged("Banner ENABLED"));
  // The wish is accepted and logged first; what is cancelled is the request, since the SDK cannot
  // take one yet.
  EXPECT_TRUE(Logged("SDK not initialized. Show banner cancelled"));
  EXPECT_EQ(Requests(AdKind::Banner), 0);
  Advance(0.2);  // ready: the wish is requested, once, although both the back-end and the manager remember it
  EXPECT_EQ(Requests(AdKind::Banner), 1);
  // Called on the back-end directly. A running banner must refuse a second request with a line and
  // send nothing.
  backend()->ShowBanner();
  EXPECT_TRUE(Logged("Banner already requested (banner system running). Show banner cancelled"));
  EXPECT_EQ(Requests(AdKind::Banner), 1);
  Advance(0.5);
  EXPECT_TRUE(AdsManager::IsBannerShowing());
  AdsManager::DestroyBanner();
  EXPECT_FALSE(AdsManager::IsBannerShowing());
  // Destroying the banner also withdraws the wish, so it is not asked for again.
  EXPECT_FALSE(AdsManager::ShouldShowBanner());
  EXPECT_TRUE(Logged("Banner destroyed"));
}

TEST_F(LevelPlayTest, AFailedBannerComesBackAfterTheSpacingWithoutLimitAndWaitsForAPendingInterstitial) {
  // The banner goes first and fails; the interstitial asked for on the next
  // frame answers only after 8 s, so the retry (due 5 s after the failure)
  // finds it pending and looks again every second.
  Run({.bannerFill = 0, .interstitialMs = 8000});
  AdsManager::ShowBanner();
  Advance(1);
  EXPECT_TRUE(Logged("Banner temporarily DISABLED"));
  EXPECT_TRUE(backend()->bannerRetryRunning());
  EXPECT_FALSE(AdsManager::IsBannerShowing());
  const auto interstitialAt = RequestTimes(AdKind::Interstitial);
  ASSERT_EQ(interstitialAt.size(), 1u);
  // The failed banner has given up the pending place, and the interstitial holds it until its
  // answer 8 s later.
  EXPECT_EQ(backend()->currentRequest(), AdFormat::INTERSTITIAL);
  Advance(10);
  auto bannerAt = RequestTimes(AdKind::Banner);
  ASSERT_GE(bannerAt.size(), 2u);
  // Not before the interstitial answered, then on the next 1-second look.
  EXPECT_GE(bannerAt[1], interstitialAt[0] + 8.0);
  // 8 s for the answer, up to 1 s until the next look, and 0.3 s of room for the frame steps.
  EXPECT_LE(bannerAt[1], interstitialAt[0] + 9.3);
  const double t = engine::Time::time();
  Advance(40);
  bannerAt = RequestTimes(AdKind::Banner);
  // Retries go on as long as the game wants a banner: no limit.
  EXPECT_GE(std::count_if(bannerAt.begin(), bannerAt.end(), [t](double at) { return at > t; }), 4);
  AdsManager::DestroyBanner();  // the game no longer wants one: the retries stop
  EXPECT_FALSE(backend()->bannerRetryRunning());
  const int before = Requests(AdKind::Banner);
  // Several times the 5 s spacing, so a retry that was still alive would have sent a request by
  // then.
  Advance(20);
  EXPECT_EQ(Requests(AdKind::Banner), before);
}

TEST_F(LevelPlayTest, RequestsGoOutOnlyOnceReadyAndAreSpacedPerFormat) {
  Run({.initMs = 500, .interstitialFill = 0, .rewardedFill = 0});
  // Still within the 500 ms initialisation, so neither format may have sent a request.
  Advance(0.4);
  EXPECT_EQ(Requests(AdKind::Interstitial), 0);
  EXPECT_EQ(Requests(AdKind::Rewarded), 0);
  Advance(30);
  // Each failed load clears the pending state; the next goes out once more than T = 5 s has passed.
  for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    const auto at = RequestTimes(kind);
    // 30 s at a little over 5 s each gives more than four requests; four are needed for three gaps
    // to compare.
    ASSERT_GE(at.size(), 4u);
    for (std::size_t i = 1; i < at.size(); ++i) {
      EXPECT_GT(at[i] - at[i - 1], 5.0);
      // The upper bound leaves 0.3 s, or three steps of Advance, for the frame that notices that
      // the spacing is over.
      EXPECT_LT(at[i] - at[i - 1], 5.3);
    }
  }
  EXPECT_TRUE(Logged("[Interstitial.OnFailedToLoadEvent]: code: 3, description: No fill."));
  EXPECT_TRUE(Logged("[Rewarded.OnAdUnavailable]"));
}

TEST_F(LevelPlayTest, ABannerLoadClearsTheSharedPendingRequestAndSoDoesDestroyingItMidLoad) {
  struct Case {
    const char* name;
    bool destroyWhileLoading;
  } cases[] = {{"banner loaded", false}, {"banner destroyed before its answer", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    requests.clear();
    // Interstitials fail, so the frame step keeps wanting one.
    Run({.interstitialFill = 0, .bannerMs = 1000});
    Advance(0.2);
    AdsManager::ShowBanner();
    // One value holds the pending request for all formats. The banner's answer takes a second
    // here, so the value can be read while it is still BANNER.
    EXPECT_EQ(backend()->currentRequest(), AdFormat::BANNER);
    // No load event will arrive after this, so destroying the banner has to clear the pending
    // value itself.
    if (c.destroyWhileLoading) AdsManager::DestroyBanner();  // the SDK drops that answer
    Advance(20);
    EXPECT_FALSE(backend()->currentRequest() == AdFormat::BANNER);
    // At a little over 5 s apart, three requests fit into the 20 s if the banner's pending value
    // was cleared in time.
    EXPECT_GE(Requests(AdKind::Interstitial), 3);
  }
}

TEST_F(LevelPlayTest, FullScreenAdsKeepTheIntervalAndTheRewardReachesTheGame) {
  Run({}, {.country = "RU", .adSettings = R"({"TimeBetweenFullScreenAds": 30})"});
  int rewards = 0;
  double closedAt = -1;
  AdsManager::OnRewardEarned.Add(&rewards, [&] { ++rewards; });
  // Notes when the ad closed, because the interval below is measured from the close and not from
  // the show.
  AdsManager::OnInterstitialClosed.Add(&closedAt, [&] { closedAt = engine::Time::time(); });
  Advance(1);
  ASSERT_TRUE(AdsManager::WillInterstitialBeShown());  // the first may show at once
  AdsManager::ShowInterstitialAd();
  Advance(2);  // a one-second ad, then closed
  ASSERT_GT(closedAt, 0);
  // More than the 5 s between requests plus the 0.2 s load, so another interstitial is in hand.
  Advance(6);  // the next one is asked for and loaded
  ASSERT_TRUE(AdsManager::IsInterstitialAdLoaded());
  // A loaded ad is not enough: the interval has to be over as well.
  EXPECT_FALSE(AdsManager::WillInterstitialBeShown());
  lines.clear();
  AdsManager::ShowInterstitialAd();
  // The refused show must log this one line and no other.
  EXPECT_EQ(lines, std::vector<std::string>{"Max interstitial interval has not been reached. Show interstitial cancelled"});
  while (engine::Time::time() + 0.1 < closedAt + 30) Advance(0.1);
  EXPECT_FALSE(AdsManager::WillInterstitialBeShown());  // at 30 s: still no
  // The loop above stops less than a tenth of a second before the 30 s are over, so two more steps
  // land just past them.
  Advance(0.2);
  EXPECT_TRUE(AdsManager::WillInterstitialBeShown());

  // Rewarded ads ignore the interval.
  AdsManager::ShowInterstitialAd();
  Advance(2);
  ASSERT_TRUE(AdsManager::IsRewardedAdLoaded());
  AdsManager::ShowRewarded();
  // An interstitial closed about a second earlier, far inside the 30 s, yet the rewarded ad shows,
  // pays out once and closes.
  Advance(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Logged("[Rewarded.OnAdRewardedEvent]"));
  EXPECT_TRUE(Logged("[Rewarded.OnAdClosedEvent]"));
  AdsManager::OnRewardEarned.Remove(&rewards);
  AdsManager::OnInterstitialClosed.Remove(&closedAt);
}

TEST_F(LevelPlayTest, RefusalsBeforeReadinessAndWithFormatsOffAreLoggedAsWritten) {
  Run({.initMs = 5000});
  auto* b = backend();
  // Called on the back-end directly, because these refusals and their wording are its own.
  b->ShowInterstitialAd();
  b->ShowRewarded();
  EXPECT_TRUE(Logged("LevelPlay SDK not initialized. Show interstitial cancelled"));
  EXPECT_TRUE(Logged("LevelPlay SDK not initialized. Show rewarded ad cancelled"));
  EXPECT_FALSE(b->WillInterstitialBeShown());
  Advance(6);
  // Switched off in the middle of a run, with the SDK ready: the back-end must look at the flags
  // at each request, not just at the start.
  manager->m_useBanner = manager->m_useInterstitial = manager->m_useRewarded = false;
  lines.clear();
  b->ShowBanner();
  b->ShowInterstitialAd();
  b->ShowRewarded();
  // Each refused call gives exactly one line, naming the format that is off.
  EXPECT_EQ(lines, (std::vector<std::string>{"Not using banners. Show banner cancelled",
                                             "Interstitial is not enabled. Show interstitial cancelled",
                                             "Rewarded ad is not enabled. Show rewarded ad cancelled"}));
  // Without a banner the height is 0, so a layout that leaves room for it leaves none.
  EXPECT_EQ(b->GetBannerHeight(), 0.0f);
}

TEST_F(LevelPlayTest, ImpressionsReachThePaidEventAsTheNetworkGaveThem) {
  Run();
  std::vector<sdk::mediation::ImpressionData> paid;
  AdsManager::OnPaidEvent_LevelPlay.Add(&paid, [&](sdk::mediation::ImpressionData d) { paid.push_back(d); });
  Advance(0.5);
  struct Case {
    const char* name;
    std::optional<double> revenue;
  } cases[] = {{"with revenue", 0.0042}, {"without revenue", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    paid.clear();
    sdk::mediation::ImpressionData data;
    data.auctionId = c.name;
    data.adUnit = "interstitial";
    data.revenue = c.revenue;
    mediation->events.impressionData.Raise(data);  // as from the SDK's thread
    EXPECT_TRUE(paid.empty());                     // handed to the main thread first
    // One frame is enough for the main thread to take the event over and pass it on.
    Frames(1);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].auctionId, c.name);
    EXPECT_EQ(paid[0].revenue, c.revenue);  // absent stays absent, not 0
  }
  AdsManager::OnPaidEvent_LevelPlay.Remove(&paid);
}

TEST_F(LevelPlayTest, RequestsAndFillsAreCountedAndReported) {
  Run({.interstitialFill = 0});
  std::vector<std::array<std::int32_t, 3>> interstitial;
  // The three numbers are the running counts of requests, fills and loads without a fill. The
  // handler is added before the SDK is ready, so it hears the first interstitial request too.
  AdsManager::OnMetricsUpdated.Add(&interstitial, [&](AdFormat f, std::int32_t r, std::int32_t fi, std::int32_t n) {
    if (f == AdFormat::INTERSTITIAL) interstitial.push_back({r, fi, n});
  });
  AdsManager::ShowBanner();
  Advance(12);  // interstitial requests at about 0.1, 5.4 and 10.7 s, all unfilled
  const auto& banner = backend()->metrics(AdFormat::BANNER);
  // The banner filled at the first try, so its counts stay at one request and one fill.
  EXPECT_EQ(banner.GetValue(Zelquin::Metrics::AdMetric::REQUEST), 1);
  EXPECT_EQ(banner.GetValue(Zelquin::Metrics::AdMetric::FILL), 1);
  // Each request and each answer sends its own report, so two failed rounds already give four.
  ASSERT_GE(interstitial.size(), 4u);
  // The first three reports in order: a request goes out (1, 0, 0), it comes back unfilled (1, 0,
  // 1), and the next one goes out (2, 0, 1).
  EXPECT_EQ(interstitial[0], (std::array<std::int32_t, 3>{1, 0, 0}));
  EXPECT_EQ(interstitial[1], (std::array<std::int32_t, 3>{1, 0, 1}));
  EXPECT_EQ(interstitial[2], (std::array<std::int32_t, 3>{2, 0, 1}));
  AdsManager::OnMetricsUpdated.Remove(&interstitial);
}

TEST(LevelPlayBannerHeight, FollowsTheSizeAndForTheSmartSizeTheScreen) {
  // The height is dp times dpi / 160, divided by the screen height: a BANNER at 320 dpi is 2 * 50
  // = 100 pixels, or 0.1 of 1000. For SMART the scale s is dpi / 160 rounded, and a screen higher
  // than 720 * s gets 90 dp, a lower one 50. At 400 dpi the 2.5 goes to the even 2, making the
  // limit 1440; with 3 it would be 2160, and a height of 1500 would get 50 dp.
  struct Case {
    const BannerSize* size;
    float dpi, height, expected;
  } cases[] = {
      {&BannerSize::SMART, 420, 2340, 2.625f * 90 / 2340},  // s = 3, 2340 > 2160: 90 dp
      {&BannerSize::SMART, 420, 2000, 2.625f * 50 / 2000},  // 2000 <= 2160: 50 dp
      {&BannerSize::SMART, 400, 1500, 2.5f * 90 / 1500},    // s = 2 (2.5 to the even 2): 1500 > 1440
      {&BannerSize::BANNER, 320, 1000, 2.0f * 50 / 1000},
      {&BannerSize::LARGE, 320, 1000, 2.0f * 90 / 1000},
      {&BannerSize::RECTANGLE, 320, 1000, 2.0f * 250 / 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size->description());
    EXPECT_NEAR(LevelPlayAdsSystem::BannerHeightFraction(*c.size, c.dpi, c.height), c.expected, 1e-6);
  }
  // The first row as a plain number: 2.625 * 90 = 236.25 pixels of 2340, about a tenth of the
  // screen.
  EXPECT_NEAR(LevelPlayAdsSystem::BannerHeightFraction(BannerSize::SMART, 420, 2340), 0.101, 0.0005);
  // A screen height of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(LevelPlayAdsSystem::BannerHeightFraction(BannerSize::SMART, 420, 0), 0.0f);
}

}  // namespace
}  // namespace ads_test
