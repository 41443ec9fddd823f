/*
 * One template stands in for both ad networks, chosen by its parameter. Commands from the manager
 * are appended to a list as text, queries are answered from public fields or constants, and the
 * inherited event slots let a test play the network's side. No command raises an event by itself,
 * so a test has to fire the follow-up explicitly.
 */
#pragma once
// A network back-end for the manager's tests: records every call the manager
// makes, answers its queries from fields the test sets, and raises its
// class's event slots when the test says so.
//
//   AdsSystems::Register<TestAdmob>(kAdmobAdsSystem);
//   TestAdmob::Last()->calls      // {"Initialize", "ShowBanner(true)"}
//   TestAdmob::OnRewardEarned();  // as the network would

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/ads/IAdsSystem.hpp"
#include "game/ads/NetworkSlots.hpp"

namespace ads_test {

// Passing the class itself to the slot bases gives each network its own base types, so the two
// instantiations do not share slots.
template <Zelquin::AdNetwork Network>
class TestAdsSystem : public engine::Component,
                      public Zelquin::IAdmobAdsSystem,
                      public Zelquin::AdsEventSlots<TestAdsSystem<Network>>,
                      public Zelquin::AdmobEventSlots<TestAdsSystem<Network>>,
                      public Zelquin::LevelPlayEventSlots<TestAdsSystem<Network>> {
 public:
  // Points at the newest living instance without owning it. Tests need it because the object is
  // created through the registry and not by the test.
  static inline TestAdsSystem* last = nullptr;
  static TestAdsSystem* Last() { return last; }

  std::vector<std::string> calls;
  // Initialize leaves this alone; the test sets it when the network is supposed to be ready.
  bool initialized = false;
  // Whether a banner is wanted follows the show, hide and destroy commands, while bannerShowing
  // changes just when the test sets it. That allows a banner that is wanted but not yet visible.
  bool shouldShowBanner = false;
  bool bannerShowing = false;
  bool interstitialLoaded = true;
  bool rewardedLoaded = true;
  bool appOpenLoaded = true;

  TestAdsSystem() { last = this; }
  ~TestAdsSystem() override {
    // An older instance may die after a newer one was made: with A, then B, destroying A must
    // leave the pointer at B.
    if (last == this) last = nullptr;
  }

  Zelquin::AdNetwork NetworkName() const override { return Network; }
  void Initialize() override { calls.push_back("Initialize"); }
  bool IsSDKInitialized() const override { return initialized; }
  bool ShouldShowBanner() const override { return shouldShowBanner; }
  bool IsBannerShowing() const override { return bannerShowing; }
  float GetBannerHeight() const override { return 0.1f; }
  void ShowBanner(bool collapsible) override {
    // The argument is part of the recorded text, so a test can tell the two kinds of banner
    // request apart.
    calls.push_back(collapsible ? "ShowBanner(true)" : "ShowBanner(false)");
    shouldShowBanner = true;
  }
  void HideBanner() override {
    calls.push_back("HideBanner");
    shouldShowBanner = false;
  }
  void DestroyBanner() override {
    calls.push_back("DestroyBanner");
    shouldShowBanner = false;
  }
  bool WillInterstitialBeShown() const override { return interstitialLoaded; }
  bool IsInterstitialAdLoaded() const override { return interstitialLoaded; }
  // Showing does not use up the ad: interstitialLoaded stays as it was until the test changes it.
  void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd"); }
  bool IsRewardedAdLoaded() const override { return rewardedLoaded; }
  void ShowRewarded() override { calls.push_back("ShowRewarded"); }

  bool IsConsentFormModificationReady() const override { return true; }
  void ShowConsentForm() override { calls.push_back("ShowConsentForm"); }
  void SetAppPausedInternally() override { calls.push_back("SetAppPausedInternally"); }
  bool IsRewardedInterstitialAdLoaded() const override { return true; }
  void ShowRewardedInterstitial() override { calls.push_back("ShowRewardedInterstitial"); }
  bool IsAppOpenAdLoaded() const override { return appOpenLoaded; }
  void ShowAppOpenAd() override { calls.push_back("ShowAppOpenAd"); }
};

using TestAdmob = TestAdsSystem<Zelquin::AdNetwork::ADMOB>;
using TestLevelPlay = TestAdsSystem<Zelquin::AdNetwork::LEVELPLAY>;

}  // namespace ads_test
