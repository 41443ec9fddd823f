/*
 * Checks how played time moves the ads from no ads through high and medium to normal CPM, and what
 * the manager does to banners on the way. The table tests call the phase, ad unit and pacing rules
 * directly with explicit times. The fixture tests start a manager on a stored played time, step it
 * with Advance, then compare its phase, the seconds in the settings store and the calls its
 * back-end received. Those calls pile up in one list, so a test that wants only the effect of a
 * phase change clears it first.
 */
#include "game/ads/AdPhases.hpp"

#include <gtest/gtest.h>

#include "game/ads/AdPacing.hpp"
#include "tests/game/ads/AdsManagerFixture.hpp"

using Zelquin::AdFormat;
using Zelquin::AdPhase;
using Zelquin::AdsManager;
using Zelquin::BannerType;

namespace ads_test {
namespace {

using Calls = std::vector<std::string>;

// Phase changes the manager announced while alive.
struct PhaseEvents {
  // The lambda holds this object's address, so the object must stay where it is until the
  // destructor removes the listener. Tests create it before Start, so a phase announced during
  // start-up would be recorded too.
  PhaseEvents() {
    AdsManager::OnAdPhaseChanged.Add(this, [this](Zelquin::OptionalAdPhase p) { phases.push_back(p); });
  }
  ~PhaseEvents() { AdsManager::OnAdPhaseChanged.Remove(this); }
  std::vector<Zelquin::OptionalAdPhase> phases;
};

// With three lengths of 100 the bounds lie at 100, 200 and 300, and a phase begins exactly on its
// bound: 199 is still high CPM, 200 is medium.
TEST(AdPhasesTable, BoundsAreCumulativeAndEachCallMovesOneStep) {
  const Zelquin::PhaseLengths lengths{100, 100, 100};
  struct Case {
    long long t;
    AdPhase phase;
  } cases[] = {{0, AdPhase::NO_ADS},       {99, AdPhase::NO_ADS},       {100, AdPhase::HIGH_CPM},
               {199, AdPhase::HIGH_CPM},   {200, AdPhase::MEDIUM_CPM},  {299, AdPhase::MEDIUM_CPM},
               {300, AdPhase::NORMAL_CPM}, {100000, AdPhase::NORMAL_CPM}};
  for (const auto& c : cases) EXPECT_EQ(Zelquin::PhaseForPlayedTime(c.t, lengths), c.phase) << c.t;
  // Lengths of 0 are passed one step per call, never skipped.
  const Zelquin::PhaseLengths zero{100, 0, 0};
  // Here the bounds are 100, 100 and 100, so 105 s is past them all, yet one call moves only from
  // no ads to high CPM. The last phase has no successor and gives nullopt.
  EXPECT_EQ(Zelquin::NextPhase(AdPhase::NO_ADS, 105, zero), AdPhase::HIGH_CPM);
  EXPECT_EQ(Zelquin::NextPhase(AdPhase::HIGH_CPM, 105, zero), AdPhase::MEDIUM_CPM);
  EXPECT_EQ(Zelquin::NextPhase(AdPhase::NORMAL_CPM, 105, zero), std::nullopt);
  // The start-up lookup, unlike NextPhase, goes straight to the phase the time belongs to, so zero
  // lengths land in the last one.
  EXPECT_EQ(Zelquin::PhaseForPlayedTime(0, {0, 0, 0}), AdPhase::NORMAL_CPM);
}

TEST(AdPhasesTable, TheUnitOfEachPhase) {
  const Zelquin::PhasesAdId ids{"high", "medium", "normal"};
  struct Case {
    Zelquin::OptionalAdPhase phase;
    const char* unit;
  } cases[] = {{AdPhase::HIGH_CPM, "high"},
               {AdPhase::MEDIUM_CPM, "medium"},
               {AdPhase::NORMAL_CPM, "normal"},
               {AdPhase::NO_ADS, "normal"},
               {std::nullopt, "normal"}};
  // Both no ads and a missing phase fall back to the normal unit, so a caller never gets an empty
  // id for them.
  for (const auto& c : cases) EXPECT_EQ(Zelquin::AdUnitForPhase(ids, c.phase), c.unit) << Zelquin::PhaseName(c.phase);
}

TEST(AdPacingRules, TheIntervalIsStrictAndTheFirstAdsMayGoAtOnce) {
  Zelquin::AdPacing pacing;
  // The arguments are the start time, 30 s between full-screen ads and 5 s between requests of one
  // format.
  pacing.Initialize(0.0, 30, 5);
  EXPECT_TRUE(pacing.FullScreenIntervalPassed(0.01));  // right after start-up
  EXPECT_TRUE(pacing.RequestDue(AdFormat::BANNER, 0.01));
  pacing.FullScreenClosed(100.0);
  struct Case {
    double now;
    bool passed;
  } cases[] = {{100.0, false}, {129.9, false}, {130.0, false}, {130.01, true}};
  // The close at 100 plus the 30 s interval gives 130, and the clock must be beyond that, not on
  // it.
  for (const auto& c : cases) EXPECT_EQ(pacing.FullScreenIntervalPassed(c.now), c.passed) << c.now;

  pacing.MarkRequested(AdFormat::REWARDED, 50.0);
  EXPECT_FALSE(pacing.RequestDue(AdFormat::REWARDED, 55.0));
  EXPECT_TRUE(pacing.RequestDue(AdFormat::REWARDED, 55.01));
  EXPECT_TRUE(pacing.RequestDue(AdFormat::INTERSTITIAL, 50.0));  // spacing is per format
  // Without this call the request marked at 50 would block until after 55. The comparison stays
  // strict, so the format is due just after 52, not at 52 itself.
  pacing.MakeDueNow(AdFormat::REWARDED, 52.0);
  EXPECT_FALSE(pacing.RequestDue(AdFormat::REWARDED, 52.0));  // the next frame whose clock moved on
  EXPECT_TRUE(pacing.RequestDue(AdFormat::REWARDED, 52.02));
}

TEST_F(AdsManagerTest, StoredPlayedTimeGivesTheFirstPhaseWithoutAnEvent) {
  struct Case {
    int stored;
    AdPhase first;
    bool sequence;
    double after;  // seconds played next
    AdPhase then;
    int storedThen;
  } cases[] = {
      {150, AdPhase::HIGH_CPM, true, 50, AdPhase::MEDIUM_CPM, 200},
      {150, AdPhase::HIGH_CPM, true, 40, AdPhase::HIGH_CPM, 190},
      {320, AdPhase::NORMAL_CPM, false, 60, AdPhase::NORMAL_CPM, 320},
      {95, AdPhase::NO_ADS, true, 10, AdPhase::HIGH_CPM, 105},
  };
  // The third row starts past the last bound, where the counter does not run, so 60 more seconds
  // leave the stored 320 untouched. The others add up: 150 + 50 reaches 200 and medium CPM, 150 +
  // 40 stops short at 190.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PhaseEvents events;
    auto& m = Start({.storedPlayedTime = c.stored});
    EXPECT_EQ(m.CurrentAdPhase(), c.first);
    // The phase found at start-up is not announced; listeners hear only of later changes and must
    // read the current phase themselves.
    EXPECT_TRUE(events.phases.empty());
    EXPECT_EQ(m.PlayedTimeRunning(), c.sequence);
    Advance(c.after);
    EXPECT_EQ(m.CurrentAdPhase(), c.then);
    EXPECT_EQ(engine::Settings::GetInt(Zelquin::PLAYED_TIME_PPKEY), c.storedThen);
  }
}

TEST_F(AdsManagerTest, ZeroLengthPhasesArePassedOnePerPass) {
  PhaseEvents events;
  auto& m = Start({.adSettings = R"({"TimeHighCPM": 0, "TimeMediumCPM": 0})", .storedPlayedTime = 95});
  // The count goes from 95 to 105, past all three bounds at 100, but each 10 s pass takes a single
  // step so that every phase is announced.
  Advance(10);
  EXPECT_EQ(m.CurrentAdPhase(), AdPhase::HIGH_CPM);
  Advance(10);
  EXPECT_EQ(m.CurrentAdPhase(), AdPhase::MEDIUM_CPM);
  Advance(10);
  EXPECT_EQ(m.CurrentAdPhase(), AdPhase::NORMAL_CPM);
  EXPECT_FALSE(m.PlayedTimeRunning());
  // Three passes were counted, 95 + 30, and the counter stopped on reaching normal CPM.
  EXPECT_EQ(engine::Settings::GetInt(Zelquin::PLAYED_TIME_PPKEY), 125);
  EXPECT_EQ(events.phases, (std::vector<Zelquin::OptionalAdPhase>{AdPhase::HIGH_CPM, AdPhase::MEDIUM_CPM, AdPhase::NORMAL_CPM}));
}

TEST_F(AdsManagerTest, ALowEndDeviceMovesOnItsOwnLengths) {
  // At 1024 MB the device uses its own longer no-ads length, 200 s instead of 100, so the same 150
  // s that mean high CPM elsewhere are still without ads.
  auto& m = Start({.memoryMb = 1024, .storedPlayedTime = 150});
  EXPECT_TRUE(m.IsLowMemoryDevice());
  EXPECT_EQ(m.CurrentAdPhase(), AdPhase::NO_ADS);  // 150 < 200
  Advance(50);
  EXPECT_EQ(m.CurrentAdPhase(), AdPhase::HIGH_CPM);
}

TEST_F(AdsManagerTest, ACollapsibleBannerWishedDuringNoAdsIsRequestedAtHighCpm) {
  auto& m = Start({.storedPlayedTime = 0});
  Advance(40);
  AdsManager::ShowBanner(true);
  // The wish is kept by the manager and not passed on; the back-end hears of it, with its
  // collapsible choice, only when the phase allows ads.
  EXPECT_EQ(admob()->calls, (Calls{"Initialize"}));
  Advance(50);  // the pass that reaches 90
  EXPECT_EQ(m.CurrentAdPhase(), AdPhase::NO_ADS);
  Advance(10);  // the pass that reaches 100
  EXPECT_EQ(m.CurrentAdPhase(), AdPhase::HIGH_CPM);
  EXPECT_EQ(admob()->calls, (Calls{"Initialize", "ShowBanner(true)"}));
}

TEST_F(AdsManagerTest, AtMediumCpmOnlyABannerWishedButNotShowingIsReset) {
  for (const bool onScreen : {true, false}) {
    SCOPED_TRACE(onScreen ? "on screen" : "wished, not showing");
    auto& m = Start({.storedPlayedTime = 190});
    AdsManager::ShowBanner();
    admob()->bannerShowing = onScreen;
    admob()->calls.clear();
    // 190 + 10 reaches the medium CPM bound at 200.
    Advance(10);
    ASSERT_EQ(m.CurrentAdPhase(), AdPhase::MEDIUM_CPM);
    if (onScreen) {
      EXPECT_TRUE(admob()->calls.empty());
      continue;
    }
    // A banner that was asked for but never appeared is thrown away, so that the next request can
    // use the unit of the new phase.
    EXPECT_EQ(admob()->calls, (Calls{"DestroyBanner"}));
    EXPECT_TRUE(m.BannerResetRunning());
    AdsManager::ShowBanner();  // during the reset: the wish only
    EXPECT_EQ(admob()->calls, (Calls{"DestroyBanner"}));
    // The reset ends within these 10 s and sends the latest wish once, although ShowBanner was
    // called twice.
    Advance(10);
    EXPECT_FALSE(m.BannerResetRunning());
    EXPECT_EQ(admob()->calls, (Calls{"DestroyBanner", "ShowBanner(false)"}));
    EXPECT_EQ(m.CurrentBanner(), BannerType::NORMAL);
  }
}

TEST_F(AdsManagerTest, TheTestSwitchStartsAtNormalCpmWithAOneSecondInterval) {
  // The switch has to be set in the scene hook, because the first phase is chosen during start-up.
  auto& m = Start({.storedPlayedTime = 0, .scene = [](AdsManager& s) { s.m_avoidNoAdsPhaseForTest = true; }});
  EXPECT_EQ(m.CurrentAdPhase(), AdPhase::NORMAL_CPM);
  EXPECT_FALSE(m.PlayedTimeRunning());
  EXPECT_EQ(m.TimeBetweenFullScreenAdShow(), 1.0f);
  EXPECT_EQ(m.AdsInfo().RAM_Limit_GB, 2);
}

TEST_F(AdsManagerTest, PlayedTimeSurvivesARestartWithTheSameDataFolder) {
  Start();
  Advance(110);  // the phase change at 100 flushes; 110 is only in memory
  runtime.reset();
  // Opening the file again drops whatever was only in memory, so the pass at 110 is lost and the
  // count resumes from 100.
  engine::Settings::Open(settingsFile);  // a crash: what the disk holds
  auto& crashed = Start();
  EXPECT_EQ(crashed.LastStoredTime(), 100);
  EXPECT_EQ(crashed.CurrentAdPhase(), AdPhase::HIGH_CPM);
  Advance(30);
  engine::Settings::Save();  // an orderly quit saves the store
  runtime.reset();
  engine::Settings::Open(settingsFile);
  auto& next = Start();
  EXPECT_EQ(next.LastStoredTime(), 130);
}

TEST_F(AdsManagerTest, ANegativeStoredTimeCountsFromZeroWithOneLine) {
  engine::LogCapture log;
  // The hook runs before the manager reads the store, so -40 replaces the 0 given beside it. The
  // log capture must already exist, as the line is written during start-up.
  auto& m = Start({.storedPlayedTime = 0, .scene = [](AdsManager&) { engine::Settings::SetInt(Zelquin::PLAYED_TIME_PPKEY, -40); }});
  EXPECT_TRUE(log.Contains("stored played time -40 is negative"));
  EXPECT_EQ(m.LastStoredTime(), 0);
  EXPECT_EQ(m.CurrentAdPhase(), AdPhase::NO_ADS);
}

}  // namespace
}  // namespace ads_test
