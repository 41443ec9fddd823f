// The ad networks answer on many threads at once (the "off-thread storm"
// profile): every callback arrives off the main thread, is handed to it, and
// only there touches state. Run under ThreadSanitizer this also proves the
// networks' own state is safe to read from the main thread meanwhile.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "sdk/adnet/AdsProfile.hpp"
#include "sdk/consent/Consent.hpp"
#include "sdk/mediation/Mediation.hpp"
#include "sdk/mobileads/Ads.hpp"
#include "sdk/mobileads/MobileAds.hpp"
#include "tests/sdk/support/AdsRecorder.hpp"

namespace {

using namespace sdk::mobileads;

TEST(StormHandOverTest, EveryCallbackReachesTheMainThreadBeforeTouchingState) {
  const auto profile = sdk::AdsProfile::LoadProfile(SM_ASSETS_DIR "/sdk/ads_off_thread_storm.json");
  ASSERT_GT(profile.callbackThreads, 1);
  const int repeats = profile.extraCallbacks + 1;
  constexpr int kAds = 12;

  sdk::test::Recorder rec;
  std::optional<MobileAds> mobile;
  std::optional<sdk::mediation::Mediation> mediation;
  std::optional<sdk::consent::Consent> consent;
  mobile.emplace(profile, std::filesystem::path());
  mediation.emplace(profile, std::filesystem::path());
  consent.emplace(profile);

  // Main-thread state, as a back-end keeps it.
  std::vector<std::shared_ptr<RewardedAd>> loaded;
  std::vector<std::unique_ptr<BannerView>> banners;
  for (int i = 0; i < kAds; ++i) {
    RewardedAd::Load(TestIds::kRewarded, {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
      rec.Note("loaded");
      engine::MainThreadQueue::Post([&, ad] { loaded.push_back(ad); });
    });
    auto banner = std::make_unique<BannerView>(TestIds::kBanner, AdSize::Banner(), AdPosition::Bottom);
    banner->events().loaded.Add(rec.On("bannerLoaded"));
    banner->events().paid.Add(rec.On<AdValue>("bannerPaid"));
    banner->LoadAd({});
    banners.push_back(std::move(banner));
  }
  auto& agent = *mediation;
  agent.events.interstitialReady.Add([&] {
    rec.Note("mediationReady");
    // Reading the network's flags while its threads write them.
    engine::MainThreadQueue::Post([&] { agent.isInterstitialReady(); });
  });
  agent.events.interstitialClosed.Add(rec.On("mediationClosed"));
  agent.events.impressionData.Add(rec.On<sdk::mediation::ImpressionData>("mediationImpression"));
  agent.init(sdk::mediation::kTestAppKey);
  sdk::consent::ConsentInformation::Update({}, rec.On<std::optional<sdk::consent::FormError>>("consent"));

  ASSERT_TRUE(rec.WaitFor("loaded", kAds));
  ASSERT_TRUE(rec.WaitFor("bannerLoaded", kAds));
  ASSERT_TRUE(sdk::test::PumpUntil([&] { return loaded.size() == kAds; }));
  for (auto& banner : banners) banner->Show();
  for (auto& ad : loaded) {
    ASSERT_TRUE(ad);
    ad->events.impression.Add(rec.On("impression"));
    ad->events.paid.Add(rec.On<AdValue>("paid"));
    ad->events.closed.Add(rec.On("closed"));
    ad->Show([&](Reward) { rec.Note("reward"); });
  }
  for (int i = 0; i < kAds; ++i) {
    agent.loadInterstitial();
    ASSERT_TRUE(rec.WaitFor("mediationReady", i + 1));
    agent.showInterstitial();
  }

  ASSERT_TRUE(rec.WaitFor("closed", kAds));
  ASSERT_TRUE(rec.WaitFor("mediationClosed", kAds));
  ASSERT_TRUE(rec.WaitFor("bannerPaid", kAds * repeats));
  ASSERT_TRUE(rec.WaitFor("consent"));
  EXPECT_EQ(rec.Count("impression"), kAds * repeats);
  EXPECT_EQ(rec.Count("paid"), kAds * repeats);
  EXPECT_EQ(rec.Count("reward"), kAds);
  EXPECT_EQ(rec.Count("mediationImpression"), kAds * repeats);
  EXPECT_EQ(rec.onMainThread.load(), 0);

  // Each ad's own events keep their order, whatever thread they came on.
  std::map<std::string, int> seen;
  for (const auto& name : rec.names) {
    if (name == "closed") {
      EXPECT_GE(seen["reward"], seen["closed"] + 1);
    }
    ++seen[name];
  }
  mediation.reset();  // the networks go before what their callbacks reach
  mobile.reset();
  consent.reset();
}

}  // namespace
