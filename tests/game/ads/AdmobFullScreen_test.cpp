// The AdMob back-end's full-screen formats, the foreground app-open ad, the
// shared slot's time-out, consent and revenue reports.
#include <gtest/gtest.h>

#include "engine/core/Clock.hpp"
#include "engine/device/Device.hpp"
#include "game/ads/ModifyConsentButton.hpp"
#include "game/ads/SingularAdImpressionTracker.hpp"
#include "game/framework/SceneKit.hpp"
#include "sdk/bridge/Bridge.hpp"
#include "tests/game/ads/AdmobFixture.hpp"

namespace ads_test {
namespace {

using Zelquin::AdFormat;
using Zelquin::AdmobAdsSystem;

TEST_F(AdmobTest, NoAdsPhaseLoadsOnlyTheRewardedFormats) {
  // Played time starts at 0 and the run lasts far less than 100 s, so the phase cannot change
  // during the test.
  StartAdmob({.playedTime = 0, .banner = false, .rewardedInterstitial = true, .appOpen = true});
  RunUntilReady();
  // Twelve seconds cover more than two request spacings of 5 s, so the zeros below mean the
  // formats are held back and not merely waiting their turn. A rewarded ad that has loaded is not
  // requested again, hence exactly one each.
  Run(12);
  EXPECT_EQ(Requests(sdk::AdKind::Interstitial), 0);
  EXPECT_EQ(Requests(sdk::AdKind::AppOpen), 0);
  EXPECT_EQ(Requests(sdk::AdKind::Rewarded), 1);
  EXPECT_EQ(Requests(sdk::AdKind::RewardedInterstitial), 1);
}

TEST_F(AdmobTest, BannerLoadHoldsTheSlotAgainstInterstitialAndAppOpen) {
  StartAdmob({.rewarded = false, .appOpen = true},
             [](sdk::AdsProfile& p) {
               // The two latencies set the timeline: the banner holds the slot for 2 s, then the
               // interstitial for 1.2 s. At 1.5 s the banner is still loading, at 3 s the
               // interstitial is, and by 4 s the app-open ad has had its turn.
               p.Of(sdk::AdKind::Banner).loadLatencyMs = 2000;
               p.Of(sdk::AdKind::Interstitial).loadLatencyMs = 1200;
             });
  // Asking before the SDK is ready puts the banner ahead of the other formats.
  admob()->ShowBanner();
  RunUntilReady();
  Run(1.5);
  EXPECT_EQ(admob()->CurrentRequest(), AdFormat::BANNER);
  EXPECT_EQ(Requests(sdk::AdKind::Interstitial), 0);
  Run(1.5);  // the banner answered; the interstitial goes out, the app-open waits for it
  EXPECT_EQ(Requests(sdk::AdKind::Interstitial), 1);
  EXPECT_EQ(Requests(sdk::AdKind::AppOpen), 0);
  Run(1.0);
  EXPECT_EQ(Requests(sdk::AdKind::AppOpen), 1);
}

TEST_F(AdmobTest, FullScreenIntervalAtTheLimitAndJustAfter) {
  StartAdmob({.banner = false, .rewarded = false});
  RunUntilReady();
  Run(1);
  ASSERT_TRUE(admob()->IsInterstitialAdLoaded());
  admob()->ShowInterstitialAd();  // the first may show at once
  EXPECT_TRUE(Logged("Interstitial is loaded -> Showing interstitial..."));
  // The simulated ad lasts 1 s, so this step covers its closing and lets the next load begin.
  Run(1.5);  // shown for 1 s, closed, loaded again
  ASSERT_TRUE(Logged("[Interstitial.OnClosedEvent]"));
  // The interval counts from the moment the ad closed, not from when it was shown.
  const double closed = admob()->LastTimeFullScreenAdShown();
  Run(1);
  ASSERT_TRUE(admob()->IsInterstitialAdLoaded());
  Run(30 - (engine::Time::time() - closed));
  // Exact equality is possible because half-second steps add up without rounding error; a step of
  // 0.1 would miss the limit.
  ASSERT_EQ(engine::Time::time() - closed, 30.0);
  logs.clear();
  admob()->ShowInterstitialAd();
  EXPECT_EQ(logs, std::vector<std::string>{"Max interstitial interval has not been reached. Show interstitial cancelled"});
  EXPECT_FALSE(admob()->WillInterstitialBeShown());
  // One step moves the clock to 30.5 s after the close, past the strict limit.
  Run(0.5);
  EXPECT_TRUE(admob()->WillInterstitialBeShown());
  logs.clear();
  admob()->ShowInterstitialAd();
  EXPECT_EQ(logs.front(), "Interstitial is loaded -> Showing interstitial...");
}

TEST_F(AdmobTest, RewardedCloseRestartsTheIntervalAndAppOpenCloseDoesNot) {
  StartAdmob({.banner = false, .appOpen = true});
  RunUntilReady();
  Run(2);
  ASSERT_TRUE(admob()->IsRewardedAdLoaded());
  int rewards = 0;
  // The listener refers to a local counter, so it has to be removed before the test ends.
  Zelquin::AdsManager::OnRewardEarned.Add(this, [&rewards] { ++rewards; });
  admob()->ShowRewarded();
  Run(1.5);
  Zelquin::AdsManager::OnRewardEarned.Remove(this);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Logged("[Rewarded.OnUserEarnedRewardEvent]"));
  logs.clear();
  // An interstitial right after a rewarded ad is refused, because both share the same interval.
  admob()->ShowInterstitialAd();
  EXPECT_EQ(logs, std::vector<std::string>{"Max interstitial interval has not been reached. Show interstitial cancelled"});

  // The second start turns rewarded ads off, so only the app-open ad could move the interval.
  StartAdmob({.banner = false, .rewarded = false, .appOpen = true});
  RunUntilReady();
  Run(3);
  ASSERT_TRUE(admob()->IsAppOpenAdLoaded());
  const double before = admob()->LastTimeFullScreenAdShown();
  admob()->ShowAppOpenAd();
  Run(1.5);
  EXPECT_TRUE(Logged("[AppOpenAd.OnClosedEvent]"));
  EXPECT_EQ(admob()->LastTimeFullScreenAdShown(), before);
  // Had the app-open close counted, the interstitial would be blocked for the next 30 s.
  EXPECT_TRUE(admob()->WillInterstitialBeShown());
}

TEST_F(AdmobTest, ReturnsToTheForegroundAndTheAppOpenAd) {
  StartAdmob({.banner = false, .rewarded = false, .appOpen = true});
  RunUntilReady();
  Run(3);
  ASSERT_TRUE(admob()->IsAppOpenAdLoaded());
  const std::string shown = "AppOpenAd is loaded -> Showing AppOpenAd...";
  // The first return after launch never shows one.
  engine::Application::SetFocused(false);
  // Gaining focus is what triggers the app-open check; losing it only prepares the return.
  engine::Application::SetFocused(true);
  EXPECT_FALSE(Logged(shown));
  // After an interstitial the next return shows none, the one after may.
  admob()->ShowInterstitialAd();
  // The interstitial runs for 1 s and is closed before the focus changes, so the refusal comes
  // from a mark it left behind and not from an ad still on screen.
  Run(1.5);
  engine::Application::SetFocused(false);
  engine::Application::SetFocused(true);
  EXPECT_TRUE(Logged("App paused internally/intentionally. Show AppOpenAd cancelled"));
  EXPECT_FALSE(Logged(shown));
  engine::Application::SetFocused(false);
  // The mark was used up by the previous return, so this one is free to show the ad.
  engine::Application::SetFocused(true);
  EXPECT_TRUE(Logged(shown));
  EXPECT_FALSE(manager->m_checkForAppOpenAdAtStartup);
  // The focus state belongs to the application class and not to this run, so it is put back here.
  engine::Application::ResetForTests();
}

TEST_F(AdmobTest, AppOpenAdExpiresAfterFourHours) {
  auto now = std::chrono::system_clock::now();
  // Age is measured on the wall clock, while Run moves only the game and service clocks. The
  // source is set before the start so that the load is stamped with the same clock the test later
  // moves by hand.
  engine::Clock::SetSource([&now] { return now; });
  StartAdmob({.banner = false, .interstitial = false, .rewarded = false, .appOpen = true});
  RunUntilReady();
  Run(1);
  ASSERT_EQ(Requests(sdk::AdKind::AppOpen), 1);
  // One second short of four hours the ad still counts as loaded; at exactly four hours it does
  // not.
  now += std::chrono::hours(4) - std::chrono::seconds(1);
  EXPECT_TRUE(admob()->IsAppOpenAdLoaded());
  now += std::chrono::seconds(1);
  EXPECT_FALSE(admob()->IsAppOpenAdLoaded());
  admob()->ShowAppOpenAd();
  EXPECT_TRUE(Logged("AppOpenAd ad not loaded. Show AppOpenAd cancelled"));
  // Six seconds exceed the 5 s request spacing, so the expired ad has been replaced by a second
  // request.
  Run(6);
  EXPECT_EQ(Requests(sdk::AdKind::AppOpen), 2);
}

TEST_F(AdmobTest, LoadThatNeverAnswersFreesTheSlotAfterTheTimeOut) {
  // A latency of -1 means the load never answers, so only the time-out can free the slot.
  StartAdmob({.banner = false, .rewarded = false, .appOpen = true},
             [](sdk::AdsProfile& p) { p.Of(sdk::AdKind::Interstitial).loadLatencyMs = -1; });
  RunUntilReady();
  Run(1);
  ASSERT_EQ(admob()->CurrentRequest(), AdFormat::INTERSTITIAL);
  // With the second already run this stops about a second before the 60 s limit, and the next 2 s
  // cross it.
  Run(AdmobAdsSystem::kSlotLoadTimeoutSeconds - 2);
  EXPECT_EQ(Requests(sdk::AdKind::AppOpen), 0);
  Run(2);
  EXPECT_EQ(Count("[Interstitial.OnFailedToLoadEvent]: no answer after 60 s; request given up"), 1);
  // The slot stays free for one request spacing, then the other format has
  // its turn before the interstitial is asked for again.
  EXPECT_FALSE(admob()->CurrentRequest().has_value());
  // Each wait of 6 s outlasts one 5 s spacing. The app-open ad gets the first turn; if the
  // interstitial went first, a format that never answers could keep the others out for good.
  Run(6);
  EXPECT_EQ(Requests(sdk::AdKind::AppOpen), 1);
  EXPECT_EQ(Requests(sdk::AdKind::Interstitial), 1);
  Run(6);
  EXPECT_EQ(Requests(sdk::AdKind::Interstitial), 2);
}

TEST_F(AdmobTest, ConsentForm) {
  using sdk::consent::ConsentStatus;
  // The bridge's call list is not cleared between starts, so this count runs over the whole test:
  // 0 after the child-directed start, 1 after the other.
  auto started = [] {
    int n = 0;
    for (const auto& call : sdk::Bridge::Calls()) n += call.className == "com.facebook.ads.AdSettings";
    return n;
  };
  // A form opened from the button shows even when consent is not required;
  // the reload after its dismissal finds it obtained: the button may show.
  StartAdmob({.childDirected = true, .banner = false, .interstitial = false, .rewarded = false},
             [](sdk::AdsProfile& p) { p.consentStatus = "NotRequired"; });
  RunUntilReady();
  EXPECT_EQ(started(), 0);  // child-directed: no data-processing call
  EXPECT_FALSE(Zelquin::AdsManager::IsConsentFormModificationReady());
  Zelquin::AdsManager::ShowConsentForm();
  // Four seconds are enough for the form to load, be dismissed and for the reload behind it to
  // finish.
  Run(4);
  EXPECT_TRUE(Logged("Consent form loaded"));
  EXPECT_TRUE(Logged("Consent: Obtained"));
  EXPECT_TRUE(Zelquin::AdsManager::IsConsentFormModificationReady());
  // The child-directed switch also sets the under-age tag on the consent request; the second part
  // checks that it is off again.
  EXPECT_TRUE(consentSdk->lastParameters().tagForUnderAgeOfConsent);

  // A reload that still finds consent required shows the form again at once.
  logs.clear();
  StartAdmob({.childDirected = false, .banner = false, .interstitial = false, .rewarded = false},
             [](sdk::AdsProfile& p) { p.consentStatus = "Required"; });
  // An empty list, before the SDK has started.
  EXPECT_FALSE(admob()->IsSDKInitialized());
  ASSERT_EQ(started(), 1);
  EXPECT_EQ(std::get<std::vector<std::string>>(sdk::Bridge::Calls().back().args.at(0)), std::vector<std::string>{});
  RunUntilReady();
  Zelquin::AdsManager::ShowConsentForm();
  // The user's form is dismissed (the simulated form then records consent);
  // consent is lost again before the background reload asks.
  for (int i = 0; i < 40 && sdk::consent::ConsentInformation::GetConsentStatus() != ConsentStatus::Obtained; ++i)
    Run(0.1, 0.1f);
  // The loop above stops within 0.1 s of the dismissal. Clearing consent in that gap makes the
  // reload find it required; with half-second steps the reload might already have answered.
  sdk::consent::ConsentInformation::Reset();
  // The form the user opened does not write this line, so the later count of 1 belongs to the
  // reload alone.
  EXPECT_EQ(Count("Consent required. Showing consent form..."), 0);
  Run(2, 0.1f);
  EXPECT_EQ(Count("Consent required. Showing consent form..."), 1);
  EXPECT_TRUE(Zelquin::AdsManager::IsConsentFormModificationReady());
  EXPECT_FALSE(consentSdk->lastParameters().tagForUnderAgeOfConsent);

  // A form that cannot be loaded: one line with the code and the message.
  logs.clear();
  StartAdmob({.banner = false, .interstitial = false, .rewarded = false}, [](sdk::AdsProfile& p) {
    p.consentFormErrorCode = 3;
    p.consentFormErrorText = "x";
  });
  RunUntilReady();
  Zelquin::AdsManager::ShowConsentForm();
  Run(1);
  EXPECT_TRUE(Logged("Error loading consent form. Error code: 3. Error msg:x"));
  // A failed load leaves the form unavailable, so the button that depends on it stays hidden.
  EXPECT_FALSE(Zelquin::AdsManager::IsConsentFormModificationReady());
}

TEST_F(AdmobTest, ModifyConsentButtonShowsOnceConsentCanBeModified) {
  StartAdmob({.banner = false, .interstitial = false, .rewarded = false},
             [](sdk::AdsProfile& p) { p.consentStatus = "NotRequired"; });
  engine::Transform* canvas = Supermarket_Game::kit::MakeCanvas();
  auto* early = Zelquin::ModifyConsentButton::Make(canvas, {0, 0}, 100);
  // The button object is looked at only after a step has run, and the assertion guards the pointer
  // used on the next line.
  Run(0.5);
  ASSERT_TRUE(early->_buttonObject);
  EXPECT_FALSE(early->_buttonObject->activeSelf());
  RunUntilReady();
  early->ButtonClick();  // as if a grown-up pressed it
  Run(4);
  // This button was made before consent could be modified, so it must follow the change by itself;
  // the later one has to read the state that already holds.
  EXPECT_TRUE(early->_buttonObject->activeSelf());
  auto* late = Zelquin::ModifyConsentButton::Make(canvas, {0, 0}, 100);
  Run(0.5);
  EXPECT_TRUE(late->_buttonObject->activeSelf());
}

TEST(RevenueReports, ConversionsOfBothNetworks) {
  sdk::mobileads::AdValue value{1234567, "EUR", sdk::mobileads::AdValuePrecision::Precise};
  const auto admob = Zelquin::SingularAdImpressionTracker::AdmobReport(value, "adapter");
  EXPECT_EQ(admob.adPlatform, "Admob");
  EXPECT_EQ(admob.currency, "EUR");
  // The value arrives in millionths, so 1234567 is about 1.234567 EUR. The division is done in
  // float and then widened, and the expected value repeats this exactly, since a division in
  // double would differ in the last digits.
  EXPECT_EQ(admob.revenue, static_cast<double>(1234567.0f / 1000000.0f));
  EXPECT_EQ(admob.networkName, "adapter");

  sdk::mediation::ImpressionData impression;
  impression.auctionId = "auction";
  impression.adUnit = "interstitial";
  impression.adNetwork = "net";
  impression.instanceName = "name";
  impression.instanceId = "id";
  impression.placement = "place";
  // The impression carries no revenue, which is reported as 0.0, and the currency is always USD
  // here. The instance id comes before the instance name in the report, the reverse of the order
  // they are set in above.
  const auto levelPlay = Zelquin::SingularAdImpressionTracker::LevelPlayReport(impression);
  EXPECT_EQ(levelPlay, (sdk::attribution::AdRevenue{"IronSource", "USD", 0.0, "net", "id", "name", "auction", "place",
                                                    "interstitial"}));
}

TEST_F(AdmobTest, FirstTrackerStaysInChargeAndEveryPaidEventIsReportedOnce) {
  StartAdmob({.banner = true, .interstitial = false, .rewarded = false});
  engine::GameObject::Create("Tracker")->AddComponent<Zelquin::SingularAdImpressionTracker>();
  // The second tracker must stay passive. If both listened, the single paid event of the banner
  // would be reported twice and the count below would be 2.
  engine::GameObject::Create("Later")->AddComponent<Zelquin::SingularAdImpressionTracker>();
  RunUntilReady();
  admob()->ShowBanner();
  Run(1);
  ASSERT_TRUE(Logged("[Banner.OnPaidEvent]"));
  EXPECT_EQ(attribution->Reports().size(), 1u);
  EXPECT_EQ(attribution->Reports().front().adPlatform, "Admob");
}

}  // namespace
}  // namespace ads_test
