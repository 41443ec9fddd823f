// The AdMob back-end's start-up, request builder and banners.
#include <gtest/gtest.h>

#include "tests/game/ads/AdmobFixture.hpp"

namespace ads_test {
namespace {

using Zelquin::AdmobAdsSystem;
using Zelquin::BannerType;
using sdk::mobileads::AdPosition;

// Both settings run in one test, so the request list is cleared for each case; otherwise the
// second would also check the requests of the first.
TEST_F(AdmobTest, StartUpTagsEveryRequestForChildrenWhenTheSwitchIsOn) {
  struct Case {
    bool childDirected;
    const char* tag;
    const char* rating;
    bool npa;
  };
  for (const Case c : {Case{true, "true", "G", true}, Case{false, "false", "", false}}) {
    SCOPED_TRACE(c.childDirected);
    requests.clear();
    StartAdmob({.childDirected = c.childDirected});
    RunUntilReady();
    Zelquin::AdsManager::ShowBanner();
    // Three seconds leave room for the loads to follow one another at 200 ms each, so the check
    // covers several formats and not just the banner.
    Run(3);
    ASSERT_GE(requests.size(), 3u);  // banner, interstitial, rewarded
    for (const auto& r : requests) {
      EXPECT_EQ(r.childDirected, c.tag);
      EXPECT_EQ(r.maxContentRating, c.rating);
      EXPECT_EQ(r.extras.count("npa") == 1, c.npa);
    }
    EXPECT_TRUE(Logged("Initializing Google Mobile Ads..."));
    EXPECT_TRUE(Logged("[OnGMAInitializedEvent]: version " + sdk::mobileads::MobileAds::Version()));
    // The run goes before the simulated network, the same order as in TearDown, so the back-end is
    // gone before the service it talks to.
    runtime.reset();
    network.reset();
  }
}

// The npa extra depends on the child-directed switch alone. The collapsible extra needs both the
// wish and a plain top or bottom position; in a corner or the centre the wish is silently dropped.
TEST_F(AdmobTest, RequestExtras) {
  struct Case {
    bool childDirected;
    bool collapsible;
    AdPosition position;
    std::map<std::string, std::string> extras;
  };
  const Case cases[] = {
      {false, false, AdPosition::Bottom, {}},
      {true, false, AdPosition::Bottom, {{"npa", "1"}}},
      {false, true, AdPosition::Bottom, {{"collapsible", "bottom"}}},
      {true, true, AdPosition::Top, {{"npa", "1"}, {"collapsible", "top"}}},
      {false, true, AdPosition::TopLeft, {}},
      {true, true, AdPosition::Center, {{"npa", "1"}}},
  };
  for (const Case& c : cases) {
    StartAdmob({.childDirected = c.childDirected, .position = c.position});
    EXPECT_EQ(admob()->RequestBuilder(c.collapsible).extras, c.extras)
        << c.childDirected << " " << c.collapsible << " " << static_cast<int>(c.position);
  }
}

TEST(AdmobBannerHeight, StandardAdaptiveAndTheCap) {
  using Size = AdmobAdsSystem::BannerSize;
  struct Case {
    Size size;
    bool tablet;
    float dpi, height, expected;
  };
  // Heights are fractions of the screen. A standard banner is 50 units high, 90 on a tablet,
  // scaled by dpi / 160: at 320 dpi that is 50 * 2 = 100 pixels of 1920, about 0.052. The adaptive
  // one counts as 90 units and stops at 0.15 of the screen, while 150 / 720, about 0.21, is kept
  // for the standard size.
  const Case cases[] = {
      {Size::STANDARD, false, 320, 1920, 50.0f * 2 / 1920},
      {Size::STANDARD, true, 320, 1920, 90.0f * 2 / 1920},
      {Size::ADAPTIVE, false, 160, 1000, 0.09f},
      {Size::ADAPTIVE, false, 480, 720, 0.15f},  // 270 / 720 capped
      {Size::STANDARD, false, 480, 720, 150.0f / 720},  // no cap for standard
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AdmobAdsSystem::BannerHeightFor(c.size, c.tablet, c.dpi, c.height), c.expected, 1e-6);
}

TEST_F(AdmobTest, BannerGuardsBeforeAndAfterTheSdkIsReady) {
  StartAdmob({.banner = false});
  logs.clear();
  // With banners switched off the call ends before the wish is recorded, which is why the current
  // banner stays NONE.
  admob()->ShowBanner(true);
  EXPECT_EQ(logs, std::vector<std::string>{"Not using banners. Show banner cancelled"});
  EXPECT_EQ(admob()->CurrentBanner(), BannerType::NONE);

  logs.clear();
  StartAdmob({.position = AdPosition::Top});
  logs.clear();
  // The wish is recorded first and the SDK checked second, hence the two log lines in this order.
  // Swapping them would lose a banner asked for early.
  admob()->ShowBanner(true);
  EXPECT_EQ(logs, (std::vector<std::string>{"Banner ENABLED", "SDK not initialized. Show banner cancelled"}));
  EXPECT_EQ(requests.size(), 0u);
  RunUntilReady();
  Run(0.5);
  // The wish made before the SDK was up is served with its collapsible choice.
  ASSERT_GE(Requests(sdk::AdKind::Banner), 1);
  // Position Top turns the collapsible choice into "top".
  EXPECT_EQ(requests.front().extras.at("collapsible"), "top");
  EXPECT_TRUE(admob()->IsBannerSystemRunning());

  // A second wish while running changes only the kind of banner wanted.
  logs.clear();
  // Only the remembered kind changes to NORMAL; the request count below stays at 1.
  admob()->ShowBanner(false);
  EXPECT_EQ(logs, (std::vector<std::string>{"Banner ENABLED",
                                            "Banner already requested (banner system running). Show banner cancelled"}));
  EXPECT_EQ(admob()->CurrentBanner(), BannerType::NORMAL);
  Run(1);
  EXPECT_TRUE(admob()->IsBannerShowing());
  EXPECT_EQ(Requests(sdk::AdKind::Banner), 1);
}

TEST_F(AdmobTest, BannerUnitFollowsThePhaseUnlessTestAdsAreOn) {
  StartAdmob({.playedTime = 150});  // high CPM
  RunUntilReady();
  admob()->ShowBanner();
  // The request is read without stepping the clock, so ShowBanner has to send it within the call.
  // 150 s lie between the bounds at 100 and 200, which selects the high unit.
  EXPECT_EQ(requests.back().unitId, "banner-high");
  EXPECT_TRUE(Logged("HIGH_CPM"));

  StartAdmob({.playedTime = 150, .testAds = true});
  RunUntilReady();
  // Test ads replace the ids of all three phases, so no phase can reach a real unit.
  const auto& ids = admob()->BannerIds();
  EXPECT_EQ(ids.m_highCPM, AdmobAdsSystem::kSampleBanner);
  EXPECT_EQ(ids.m_mediumCPM, AdmobAdsSystem::kSampleBanner);
  EXPECT_EQ(ids.m_normalCPM, AdmobAdsSystem::kSampleBanner);
}

TEST_F(AdmobTest, FailedBannerIsRetriedAfterTheWaitAndDestroyCancelsTheRetry) {
  // A fill of 0 makes each banner load fail with code 3. The other formats are off, so nothing
  // else competes for the slot.
  StartAdmob({.interstitial = false, .rewarded = false},
             [](sdk::AdsProfile& p) { p.Of(sdk::AdKind::Banner).fillPercent = 0; });
  RunUntilReady();
  admob()->ShowBanner();
  Run(0.5);
  EXPECT_TRUE(Logged("[Banner.OnFailedToLoadEvent]: Code: 3. Message: No fill."));
  EXPECT_TRUE(Logged("Banner temporarily DISABLED"));
  EXPECT_TRUE(admob()->BannerRetryRunning());
  EXPECT_FALSE(admob()->IsBannerSystemRunning());
  Run(5.5);  // TimeBetweenAdRequests (5 s) has passed
  EXPECT_EQ(Requests(sdk::AdKind::Banner), 2);

  Run(0.5);  // failed again; the retry waits
  ASSERT_TRUE(admob()->BannerRetryRunning());
  // Destroying the banner must also stop the pending retry, or the banner would come back after
  // the player's screen had dropped it. The 10 s that follow are twice the retry wait, so a
  // surviving retry would show up as a third request.
  admob()->DestroyBanner();
  EXPECT_FALSE(admob()->BannerRetryRunning());
  Run(10);
  EXPECT_EQ(Requests(sdk::AdKind::Banner), 2);
  EXPECT_EQ(admob()->CurrentBanner(), BannerType::NONE);
}

TEST_F(AdmobTest, BannerRetryWaitsForTheSharedSlotInWholeSeconds) {
  StartAdmob({.rewarded = false}, [](sdk::AdsProfile& p) {
    p.Of(sdk::AdKind::Banner).fillPercent = 0;
    p.Of(sdk::AdKind::Interstitial).loadLatencyMs = 7200;
  });
  // If the wish came after start-up, the interstitial could take the slot first and the banner
  // would not have failed yet.
  admob()->ShowBanner();  // wished before the SDK is up: asked for before any other load
  RunUntilReady();
  Run(0.5);  // the banner failed; the interstitial took the slot in the same frame
  ASSERT_EQ(admob()->CurrentRequest(), Zelquin::AdFormat::INTERSTITIAL);
  ASSERT_EQ(Requests(sdk::AdKind::Banner), 1);
  // The retry's 5 s end while the interstitial (7.2 s) still holds the slot;
  // it looks again once a second, so the banner goes out at the first look
  // after the interstitial's answer.
  Run(7.5);
  // The slot is free but the banner has not gone out: the interstitial's answer does not wake the
  // retry, only its own next look does.
  EXPECT_FALSE(admob()->CurrentRequest().has_value());
  EXPECT_EQ(Requests(sdk::AdKind::Banner), 1);
  Run(0.5);
  EXPECT_EQ(Requests(sdk::AdKind::Banner), 2);
}

}  // namespace
}  // namespace ads_test
