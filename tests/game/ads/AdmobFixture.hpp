#pragma once
// The AdMob back-end inside a miniature run: the ads manager of
// AdsManagerFixture with the real back-end registered, the simulated
// mobile-ads, consent and attribution services on the stepped clock, and
// every back-end log line and ad request kept for the test.
//
//   auto& m = StartAdmob({.playedTime = 1000}, [](sdk::AdsProfile& p) { p.Of(sdk::AdKind::Banner).fillPercent = 0; });
//   Run(2.0);                       // game seconds, in half-second steps
//   EXPECT_TRUE(Logged("Banner ENABLED"));

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/Time.hpp"
#include "game/ads/AdmobAdsSystem.hpp"
#include "sdk/adnet/AdAudit.hpp"
#include "sdk/attribution/Attribution.hpp"
#include "sdk/common/SdkClock.hpp"
#include "sdk/consent/Consent.hpp"
#include "sdk/mobileads/MobileAds.hpp"
#include "tests/game/ads/AdsManagerFixture.hpp"

namespace ads_test {

struct AdmobRun {
  int playedTime = 1000;  // past every phase: normal CPM
  bool childDirected = true;
  bool testAds = false;
  bool banner = true, interstitial = true, rewarded = true, rewardedInterstitial = false, appOpen = false;
  sdk::mobileads::AdPosition position = sdk::mobileads::AdPosition::Bottom;
  std::string adSettings = "{}";
};

class AdmobTest : public AdsManagerTest {
 protected:
  void SetUp() override {
    AdsManagerTest::SetUp();
    sdk::SdkClock::UseSteppedTime(true);
    Zelquin::AdsSystems::Register<Zelquin::AdmobAdsSystem>(Zelquin::kAdmobAdsSystem);
    Zelquin::AdmobAdsSystem::OnLogSent.Add(this, [this](const std::string& text, Zelquin::AdLogContext) {
      logs.push_back(text);
    });
    sdk::AdAudit::SetListener([this](const sdk::AdRequestRecord& r) { requests.push_back(r); });
  }
  void TearDown() override {
    Zelquin::AdmobAdsSystem::OnLogSent.Remove(this);
    sdk::AdAudit::SetListener(nullptr);
    runtime.reset();
    engine::MainThreadQueue::Clear();
    attribution.reset();
    consentSdk.reset();
    network.reset();
    engine::Clock::ResetSource();
    AdsManagerTest::TearDown();
    sdk::SdkClock::UseSteppedTime(false);
  }

  Zelquin::AdsManager& StartAdmob(const AdmobRun& run = {},
                                  const std::function<void(sdk::AdsProfile&)>& tune = nullptr) {
    sdk::AdsProfile profile;
    profile.initLatencyMs = 100;
    for (auto& kind : profile.kinds) kind.loadLatencyMs = 200, kind.durationMs = 1000;
    if (tune) tune(profile);
    network.emplace(profile, std::filesystem::path());
    consentSdk.emplace(profile);
    attribution.emplace(std::filesystem::path());
    RunSetup setup;
    setup.storedPlayedTime = run.playedTime;
    setup.adSettings = run.adSettings;
    setup.scene = [run](Zelquin::AdsManager& m) {
      m.m_tagForChildDirectedTreatment = run.childDirected;
      m.m_testAds = run.testAds;
      m.m_useBanner = run.banner;
      m.m_useInterstitial = run.interstitial;
      m.m_useRewarded = run.rewarded;
      m.m_useRewardedInterstitial = run.rewardedInterstitial;
      m.m_useAppOpenAd = run.appOpen;
      m.m_admobBannerPosition = run.position;
      m.m_admobIdsAndroid.m_banner = {"banner-high", "banner-medium", "banner-normal"};
      m.m_admobIdsAndroid.m_interstitial = {"inter-high", "inter-medium", "inter-normal"};
      m.m_admobIdsAndroid.m_rewarded = "rewarded";
      m.m_admobIdsAndroid.m_rewardedInterstitial = "rewarded-inter";
      m.m_admobIdsAndroid.m_appOpenAd = "app-open";
    };
    auto& m = Start(setup);
    return m;
  }

  Zelquin::AdmobAdsSystem* admob() const {
    return manager ? dynamic_cast<Zelquin::AdmobAdsSystem*>(manager->AdsSystem()) : nullptr;
  }

  // Game seconds in half-second steps, the services' clock alongside; a
  // half second adds up exactly, so intervals can be met to the step.
  void Run(double seconds, float step = 0.5f) {
    for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) {
      sdk::SdkClock::Advance(step);
      runtime->Step(step);
    }
  }
  // Until the back-end's SDK is up.
  void RunUntilReady() {
    for (int i = 0; i < 40 && !(admob() && admob()->IsSDKInitialized()); ++i) Run(0.5);
    ASSERT_TRUE(admob() && admob()->IsSDKInitialized());
  }

  bool Logged(const std::string& line) const { return std::find(logs.begin(), logs.end(), line) != logs.end(); }
  int Count(const std::string& line) const { return static_cast<int>(std::count(logs.begin(), logs.end(), line)); }
  int Requests(sdk::AdKind kind) const {
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [kind](const auto& r) { return r.kind == kind; }));
  }

  std::optional<sdk::mobileads::MobileAds> network;
  std::optional<sdk::consent::Consent> consentSdk;
  std::optional<sdk::attribution::Attribution> attribution;
  std::vector<std::string> logs;
  std::vector<sdk::AdRequestRecord> requests;
};

}  // namespace ads_test
