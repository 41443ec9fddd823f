/*
 * Exercises the mediation SDK's load, show and banner calls against a profile, and reads the
 * results from events that a Recorder notes by name. Run creates the SDK and subscribes to its
 * events before a test makes a call, so none is missed. Tests then wait for a name and compare
 * order, counts and impression data. AdAudit's listener is shared state outside the fixture, so
 * the test that sets it also clears it.
 */
#include "sdk/mediation/Mediation.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "tests/sdk/support/AdsRecorder.hpp"

using namespace sdk::mediation;
using sdk::AdKind;

namespace {

class MediationTest : public ::testing::Test {
 protected:
  void Run(sdk::AdsProfile p = Quick()) {
    sdk.emplace(p, std::filesystem::path());
    auto& e = sdk->events;
    e.initialized.Add(rec.On("initialized"));
    // Recorded in two ways: the name at once, to keep its place among the other events, and the
    // data by a posted task, so the vector is filled on the main thread, where the test reads it.
    e.impressionData.Add([this](ImpressionData d) {
      engine::MainThreadQueue::Post([this, d] { impressions.push_back(d); });
      rec.Note("impression");
    });
    e.bannerLoaded.Add(rec.On("bannerLoaded"));
    e.bannerLoadFailed.Add(rec.On<MediationError>("bannerLoadFailed"));
    e.interstitialReady.Add(rec.On("interstitialReady"));
    e.interstitialLoadFailed.Add(rec.On<MediationError>("interstitialLoadFailed"));
    e.interstitialOpened.Add(rec.On("interstitialOpened"));
    e.interstitialShowSucceeded.Add(rec.On("interstitialShowSucceeded"));
    e.interstitialShowFailed.Add(rec.On<MediationError>("interstitialShowFailed"));
    e.interstitialClosed.Add(rec.On("interstitialClosed"));
    e.rewardedAvailable.Add(rec.On("rewardedAvailable"));
    e.rewardedUnavailable.Add(rec.On("rewardedUnavailable"));
    e.rewardedOpened.Add(rec.On("rewardedOpened"));
    e.rewardedRewarded.Add(rec.On<Placement>("rewardedRewarded"));
    e.rewardedClosed.Add(rec.On("rewardedClosed"));
  }
  static sdk::AdsProfile Quick() {
    sdk::AdsProfile p;
    p.initLatencyMs = 0;
    for (auto& k : p.kinds) {
      k.loadLatencyMs = 0;
      k.durationMs = 0;
    }
    return p;
  }
  // Members are destroyed in reverse order, which would take the recorder and the impressions away
  // before the SDK whose handlers use them; resetting here ends the SDK first.
  void TearDown() override { sdk.reset(); }

  std::optional<Mediation> sdk;
  sdk::test::Recorder rec;
  std::vector<ImpressionData> impressions;
};

TEST_F(MediationTest, InitWithMetadataAndAnAppKeyShowsInTheAuditTrail) {
  Run();
  std::vector<sdk::AdRequestRecord> heard;
  sdk::AdAudit::SetListener([&](const sdk::AdRequestRecord& r) { heard.push_back(r); });
  sdk->setMetaData("is_child_directed", "true");
  sdk->setMetaData("is_deviceid_optout", "true");
  sdk->init(kTestAppKey);
  ASSERT_TRUE(rec.WaitFor("initialized"));
  EXPECT_TRUE(sdk->initialized());
  // The listener hears the request within this call, so it can be removed and the list checked
  // without waiting.
  sdk->loadInterstitial();
  sdk::AdAudit::SetListener(nullptr);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].network, "levelplay");
  EXPECT_EQ(heard[0].childDirected, "true");
  EXPECT_EQ(heard[0].unitId, std::string(kTestAppKey) + "/DefaultInterstitial");
  EXPECT_EQ(heard[0].extras.at("is_deviceid_optout"), "true");
  EXPECT_EQ(rec.onMainThread.load(), 0);
}

TEST_F(MediationTest, InterstitialAndRewardedRunTheirEventsInOrder) {
  auto p = Quick();
  // 4500 micros are 4500 / 1000000 = 0.0045 in the currency's unit, the figure checked below.
  p.Of(AdKind::Interstitial).revenueMicros = 4500;
  Run(p);
  sdk->loadInterstitial();
  ASSERT_TRUE(rec.WaitFor("interstitialReady"));
  EXPECT_TRUE(sdk->isInterstitialReady());
  sdk->showInterstitial();
  // Showing uses up the ad: readiness ends with the call, ahead of the wait for the closing event.
  EXPECT_FALSE(sdk->isInterstitialReady());
  ASSERT_TRUE(rec.WaitFor("interstitialClosed"));
  sdk->loadRewardedVideo();
  ASSERT_TRUE(rec.WaitFor("rewardedAvailable"));
  sdk->showRewardedVideo();
  ASSERT_TRUE(rec.WaitFor("rewardedClosed"));
  EXPECT_EQ(rec.names, (std::vector<std::string>{"interstitialReady", "interstitialOpened", "interstitialShowSucceeded",
                                                 "impression", "interstitialClosed", "rewardedAvailable",
                                                 "rewardedOpened", "impression", "rewardedRewarded", "rewardedClosed"}));
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0].adUnit, "interstitial");
  EXPECT_DOUBLE_EQ(impressions[0].revenue.value_or(0), 0.0045);
  EXPECT_EQ(impressions[1].adUnit, "rewarded_video");
}

TEST_F(MediationTest, NoFillAndShowsWithoutAnAdAreReportedAndCounted) {
  auto p = Quick();
  p.Of(AdKind::Interstitial).fillPercent = 0;
  p.Of(AdKind::Rewarded).fillPercent = 0;
  p.Of(AdKind::Banner).fillPercent = 0;
  p.Of(AdKind::Banner).errorCode = 606;
  Run(p);
  sdk->loadInterstitial();
  // Loaded twice so that the counts show each request is tallied: 2 requests, 0 fills, 2 no-fills.
  sdk->loadInterstitial();
  sdk->loadRewardedVideo();
  sdk->loadBanner(BannerSize::SMART, BannerPosition::BOTTOM);
  ASSERT_TRUE(rec.WaitFor("interstitialLoadFailed", 2));
  ASSERT_TRUE(rec.WaitFor("rewardedUnavailable"));
  ASSERT_TRUE(rec.WaitFor("bannerLoadFailed"));
  sdk->showInterstitial();
  sdk->showRewardedVideo();
  ASSERT_TRUE(rec.WaitFor("interstitialShowFailed"));
  EXPECT_EQ(rec.Count("interstitialOpened"), 0);
  const auto counts = sdk->Counts(AdKind::Interstitial);
  EXPECT_EQ(counts.requests, 2);
  EXPECT_EQ(counts.fills, 0);
  EXPECT_EQ(counts.noFills, 2);
  EXPECT_EQ(sdk->Counts(AdKind::Banner).noFills, 1);
}

TEST_F(MediationTest, ABannerDestroyedBeforeItsAnswerHearsNothing) {
  auto p = Quick();
  p.Of(AdKind::Banner).loadLatencyMs = 50;
  Run(p);
  sdk->loadBanner(BannerSize::BANNER, BannerPosition::TOP);
  sdk->destroyBanner();
  sdk->loadBanner(BannerSize::BANNER, BannerPosition::TOP);
  ASSERT_TRUE(rec.WaitFor("bannerLoaded"));
  // The condition never holds, so this pumps for the full 100 ms, twice the load latency; a late
  // answer for the destroyed banner would be noted in that time.
  sdk::test::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(rec.Count("bannerLoaded"), 1);
  // Destroying the banner silences its answer but does not take its request back.
  EXPECT_EQ(sdk->Counts(AdKind::Banner).requests, 2);
}

TEST(MediationSizes, ThePredefinedSizesAreToldApartByIdentity) {
  // Identity means the address here: two sizes must be separate objects, whatever values they
  // hold.
  EXPECT_NE(&BannerSize::SMART, &BannerSize::BANNER);
  EXPECT_EQ(BannerSize::LARGE.height(), 90);
  EXPECT_STREQ(BannerSize::RECTANGLE.description(), "RECTANGLE");
}

}  // namespace
