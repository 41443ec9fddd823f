/*
 * Tests the ad SDK from request to closing event, with a profile deciding latency, fill, revenue
 * and failures. Run creates the MobileAds object that the static calls depend on, and Loaded wraps
 * a Load callback so that a test gets the ad as a return value. Ads run by themselves unless a
 * presenter is set on AdScreen, which then ends them through finish. Audit listener, presenter and
 * clock mode are global, so a test that changes one has to put it back.
 */
#include "sdk/mobileads/MobileAds.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "sdk/adnet/AdScreen.hpp"
#include "sdk/common/SdkClock.hpp"
#include "sdk/mobileads/Ads.hpp"
#include "tests/sdk/support/AdsRecorder.hpp"

using namespace sdk::mobileads;
using sdk::AdKind;

namespace {

class MobileAdsTest : public ::testing::Test {
 protected:
  // Answers at once unless a test slows them.
  void Run(sdk::AdsProfile p = Quick()) { sdk.emplace(p, dir.Path()); }
  static sdk::AdsProfile Quick() {
    sdk::AdsProfile p;
    p.initLatencyMs = 0;
    for (auto& k : p.kinds) {
      k.loadLatencyMs = 0;
      k.durationMs = 0;
    }
    return p;
  }
  // Ends the SDK while the recorder and the temporary folder, which it may still use, exist; by
  // member order alone the recorder would go first.
  void TearDown() override { sdk.reset(); }

  template <class Ad>
  std::shared_ptr<Ad> Loaded(const std::string& unit, const AdRequest& request = {}) {
    std::shared_ptr<Ad> result;
    bool answered = false;
    // The result and the flag are set together in one posted task, so a failed load, which also
    // leaves the pointer null, is still seen as answered.
    Ad::Load(unit, request, [&](std::shared_ptr<Ad> ad, std::optional<AdError>) {
      engine::MainThreadQueue::Post([&, ad] {
        result = ad;
        answered = true;
      });
    });
    EXPECT_TRUE(sdk::test::PumpUntil([&] { return answered; }));
    return result;
  }

  sdk::test::TempDir dir;
  std::optional<MobileAds> sdk;
  sdk::test::Recorder rec;
};

TEST_F(MobileAdsTest, InitialisationAnswersOffTheMainThread) {
  Run();
  MobileAds::Initialize(rec.On<InitializationStatus>("initialized"));
  ASSERT_TRUE(rec.WaitFor("initialized"));
  EXPECT_EQ(rec.onMainThread.load(), 0);
}

TEST_F(MobileAdsTest, EveryRequestIsOneAuditLineWithTheConfigurationAndExtras) {
  Run();
  // Set before the requests, since the configuration goes into each record: True appears there as
  // "true" and G as "G".
  MobileAds::SetRequestConfiguration({TagForChildDirectedTreatment::True, MaxAdContentRating::G});
  std::vector<sdk::AdRequestRecord> heard;
  sdk::AdAudit::SetListener([&](const sdk::AdRequestRecord& r) { heard.push_back(r); });
  AdRequest request;
  request.extras = {{"npa", "1"}, {"collapsible", "bottom"}};
  BannerView banner(TestIds::kBanner, AdSize::Banner(), AdPosition::Bottom);
  banner.LoadAd(request);
  Loaded<InterstitialAd>(TestIds::kInterstitial);
  sdk::AdAudit::SetListener(nullptr);

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], (sdk::AdRequestRecord{"admob", AdKind::Banner, TestIds::kBanner, "true", "G", request.extras}));
  EXPECT_EQ(heard[1].kind, AdKind::Interstitial);
  EXPECT_TRUE(heard[1].extras.empty());
  const auto journal = sdk::test::ReadFile(dir.Path() / "ads.jsonl");
  const auto first = nlohmann::json::parse(journal.substr(0, journal.find('\n')));
  EXPECT_EQ(first["format"], "banner");
  EXPECT_EQ(first["child_directed"], "true");
  EXPECT_EQ(first["max_content_rating"], "G");
  EXPECT_EQ(first["extras"]["collapsible"], "bottom");
}

TEST_F(MobileAdsTest, LoadsFillOrFailAsTheProfileSays) {
  auto p = Quick();
  p.Of(AdKind::Rewarded).fillPercent = 0;
  p.Of(AdKind::Rewarded).errorCode = 9;
  p.Of(AdKind::Rewarded).errorText = "Nothing to show.";
  Run(p);
  std::optional<AdError> error;
  bool answered = false;
  RewardedAd::Load("unit", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
    EXPECT_FALSE(ad);
    engine::MainThreadQueue::Post([&, e] {
      error = e;
      answered = true;
    });
  });
  ASSERT_TRUE(sdk::test::PumpUntil([&] { return answered; }));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 9);
  EXPECT_EQ(error->ToString(), "Code: 9. Message: Nothing to show.");
  auto app = Loaded<AppOpenAd>("open");
  ASSERT_TRUE(app);
  EXPECT_TRUE(app->CanShowAd());
}

TEST_F(MobileAdsTest, AShownAdRunsItsEventsInOrderAndCannotBeShownTwice) {
  auto p = Quick();
  p.Of(AdKind::Rewarded).revenueMicros = 12000;
  p.currency = "EUR";
  Run(p);
  auto ad = Loaded<RewardedAd>("unit");
  ASSERT_TRUE(ad);
  std::optional<AdValue> value;
  ad->events.opened.Add(rec.On("opened"));
  ad->events.impression.Add(rec.On("impression"));
  ad->events.paid.Add([&](AdValue v) {
    engine::MainThreadQueue::Post([&, v] { value = v; });
    rec.Note("paid");
  });
  ad->events.closed.Add(rec.On("closed"));
  ad->events.failedToShow.Add(rec.On<AdError>("failed"));
  ad->Show([&](Reward) { rec.Note("reward"); });
  // Spent by the call to Show itself, not by the ad's end.
  EXPECT_FALSE(ad->CanShowAd());
  ASSERT_TRUE(rec.WaitFor("closed"));
  EXPECT_EQ(rec.names, (std::vector<std::string>{"opened", "impression", "paid", "reward", "closed"}));
  ASSERT_TRUE(value);
  EXPECT_EQ(value->valueMicros, 12000);
  EXPECT_EQ(value->currencyCode, "EUR");
  EXPECT_EQ(value->precision, AdValuePrecision::Precise);
  // The second Show must answer with failedToShow; its reward callback notes the same name, so a
  // count of 1 proves it was not run.
  ad->Show([&](Reward) { rec.Note("reward"); });
  ASSERT_TRUE(rec.WaitFor("failed"));
  EXPECT_EQ(rec.Count("reward"), 1);
  EXPECT_EQ(rec.onMainThread.load(), 0);
}

TEST_F(MobileAdsTest, AShowFailureComesWithTheProfilesError) {
  auto p = Quick();
  p.Of(AdKind::Interstitial).showFailPercent = 100;
  p.Of(AdKind::Interstitial).showErrorCode = 7;
  Run(p);
  auto ad = Loaded<InterstitialAd>("unit");
  ASSERT_TRUE(ad);
  // 0 stands for "no answer yet", which works because the profile's error code is 7.
  int code = 0;
  ad->events.failedToShow.Add([&](AdError e) { engine::MainThreadQueue::Post([&, e] { code = e.code; }); });
  ad->events.opened.Add(rec.On("opened"));
  ad->Show();
  ASSERT_TRUE(sdk::test::PumpUntil([&] { return code != 0; }));
  EXPECT_EQ(code, 7);
  EXPECT_EQ(rec.Count("opened"), 0);
}

// A window's presenter decides when the ad ends; a rewarded ad closed early
// grants nothing.
TEST_F(MobileAdsTest, WithAPresenterThePlayerEndsTheAd) {
  struct Presenter : sdk::AdPresenter {
    std::vector<sdk::FullScreenShow> shows;
    std::vector<sdk::BannerShow> banners;
    std::vector<std::uint64_t> hidden;
    void ShowFullScreen(sdk::FullScreenShow show) override { shows.push_back(std::move(show)); }
    void ShowBanner(const sdk::BannerShow& b) override { banners.push_back(b); }
    void HideBanner(std::uint64_t id) override { hidden.push_back(id); }
  } presenter;
  auto p = Quick();
  p.closeButtonDelayMs = 2500;
  p.Of(AdKind::Rewarded).durationMs = 15000;
  Run(p);
  sdk::AdScreen::SetPresenter(&presenter);
  // The first round ends the ad early, the second watches it through. The recorder keeps counting
  // across both, so the expected totals are 1 then 2 closings, and 0 then 1 rewards.
  for (const bool watched : {false, true}) {
    auto ad = Loaded<RewardedAd>(TestIds::kRewarded);
    ASSERT_TRUE(ad);
    ad->events.closed.Add(rec.On("closed"));
    ad->Show([&](Reward) { rec.Note("reward"); });
    ASSERT_EQ(presenter.shows.size(), watched ? 2u : 1u);
    // Times are given to the profile in milliseconds and reach the presenter in seconds: 15000
    // becomes 15.0 and 2500 becomes 2.5.
    const auto& show = presenter.shows.back();
    EXPECT_EQ(show.unitId, TestIds::kRewarded);
    EXPECT_EQ(show.kind, AdKind::Rewarded);
    EXPECT_DOUBLE_EQ(show.seconds, 15.0);
    EXPECT_DOUBLE_EQ(show.closeButtonAfter, 2.5);
    show.finish(watched);
    ASSERT_TRUE(rec.WaitFor("closed", watched ? 2 : 1));
    EXPECT_EQ(rec.Count("reward"), watched ? 1 : 0);
  }
  BannerView banner(TestIds::kBanner, AdSize::AnchoredAdaptive(400), AdPosition::Top);
  banner.events().loaded.Add(rec.On("banner"));
  banner.LoadAd({});
  ASSERT_TRUE(rec.WaitFor("banner"));
  banner.Show();
  ASSERT_EQ(presenter.banners.size(), 1u);
  EXPECT_TRUE(presenter.banners[0].top);
  EXPECT_EQ(presenter.banners[0].heightDp, 66);
  banner.Destroy();
  EXPECT_EQ(presenter.hidden.size(), 1u);
  // The presenter is a local, so the global pointer to it must be cleared before it goes out of
  // scope.
  sdk::AdScreen::SetPresenter(nullptr);
}

TEST_F(MobileAdsTest, ABannerDestroyedBeforeItsAnswerHearsNothing) {
  auto p = Quick();
  p.Of(AdKind::Banner).loadLatencyMs = 50;
  Run(p);
  auto banner = std::make_unique<BannerView>("unit", AdSize::Banner(), AdPosition::Bottom);
  banner->events().loaded.Add(rec.On("loaded"));
  banner->LoadAd({});
  // Destroyed inside its 50 ms latency. The second banner's load starts later with the same
  // latency, so once it has answered, the first answer would have been due too.
  banner.reset();
  BannerView second("unit", AdSize::Banner(), AdPosition::Bottom);
  second.events().loaded.Add(rec.On("second"));
  second.LoadAd({});
  ASSERT_TRUE(rec.WaitFor("second"));
  EXPECT_EQ(rec.Count("loaded"), 0);
}

TEST_F(MobileAdsTest, FillDrawsFollowTheSeed) {
  // Starts the SDK anew for each call so that the draws begin again from the seed, and writes each
  // load as 1 for a fill and 0 for none.
  auto draws = [this](int seed) {
    auto p = Quick();
    p.seed = seed;
    p.Of(AdKind::Interstitial).fillPercent = 50;
    sdk.reset();
    Run(p);
    std::string pattern;
    for (int i = 0; i < 24; ++i) pattern += Loaded<InterstitialAd>("unit") ? '1' : '0';
    return pattern;
  };
  const auto first = draws(4);
  EXPECT_EQ(draws(4), first);
  // At 50 percent, 24 draws should show both results; a pattern of one digit would suggest that
  // fillPercent is ignored.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos);
}

// Headless runs: an answer due after 200 ms comes with the step that passes
// 200 ms of the services' clock, never earlier, whatever the wall clock does.
TEST_F(MobileAdsTest, OnTheSteppedClockAnswersComeWithTheStepThatIsDue) {
  sdk::SdkClock::UseSteppedTime(true);
  auto p = Quick();
  p.Of(AdKind::Interstitial).loadLatencyMs = 200;
  Run(p);
  std::atomic<bool> answered{false};
  InterstitialAd::Load("unit", {}, [&](std::shared_ptr<InterstitialAd>, std::optional<AdError>) { answered = true; });
  // 11 steps of 1/60 s are about 183 ms, short of the 200 ms due; the real sleep of 250 ms shows
  // that wall time does not count.
  for (int i = 0; i < 11; ++i) sdk::SdkClock::Advance(1.0 / 60.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_FALSE(answered.load());
  // Adds 33 ms for about 217 ms in all. The answer is checked right after, so it must be delivered
  // within Advance itself.
  sdk::SdkClock::Advance(1.0 / 30.0);
  EXPECT_TRUE(answered.load());
  sdk.reset();
  sdk::SdkClock::UseSteppedTime(false);
}

// Uses no fixture, so no MobileAds object exists; the callback must run inside Load, with no ad
// and an error, as nothing waits for it.
TEST(MobileAdsOffline, WithoutTheSdkALoadFailsAtOnce) {
  bool failed = false;
  InterstitialAd::Load("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) { failed = !ad && e; });
  EXPECT_TRUE(failed);
}

}  // namespace
