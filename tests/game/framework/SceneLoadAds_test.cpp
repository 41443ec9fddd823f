/*
 * Checks when a scene load asks for an interstitial and that the ads manager copes without a
 * network. The decision is visible only as a log line, so the fixture announces a scene name,
 * loads a scene, steps one frame and reads the captured log. The answer depends on the announced
 * name and on what was visited before, so the order of loads within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/framework/SceneLoadAds.hpp"

using Supermarket_Game::SceneLoadAds;

namespace {
constexpr const char* kLoad = "LOAD AD ON THIS SCENE";
constexpr const char* kSkip = "DON'T LOAD AD ON THIS SCENE";
}  // namespace

class SceneLoadAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"menu", "characters", "supermarket", "fruits"})
      engine::SceneManager::AddToBuild(name, [](engine::Scene&) {});
    auto* root = engine::GameObject::Create("DDOL");
    // The component has to outlive the loads, since it carries nextScene and showAdFirstTime from
    // one scene to the next.
    engine::SceneManager::DontDestroyOnLoad(root);
    ads = root->AddComponent<SceneLoadAds>();
  }
  // Announces the next scene as a fading transition does, loads it and
  // returns the decision line.
  std::string Go(const std::optional<std::string>& next, const std::string& scene) {
    // With no value the previous announcement is left in place, which is what an unannounced load
    // looks like to the component.
    if (next) ads->nextScene = *next;
    engine::LogCapture log;
    engine::SceneManager::LoadScene(scene);
    runtime.Step(1 / 60.0f);
    // The skip text must be tested first: it contains the whole load text, so the other order
    // would report a skip as a load.
    if (log.Contains(kSkip)) return kSkip;
    if (log.Contains(kLoad)) return kLoad;
    return "none";
  }
  engine::Runtime runtime;
  SceneLoadAds* ads = nullptr;
};

// The same scene can give both answers: supermarket skips on the way in and asks after fruits, and
// menu skips at the start and asks at the end. The steps therefore cannot be reordered or run
// alone.
TEST_F(SceneLoadAdsTest, ATripAsksForInterstitialsOnlyWhereAllowed) {
  struct Step {
    const char* scene;
    const char* expected;
  } trip[] = {{"menu", kSkip}, {"characters", kSkip}, {"supermarket", kSkip}, {"fruits", kLoad}, {"supermarket", kLoad}, {"menu", kLoad}};
  for (const auto& s : trip) EXPECT_EQ(Go(std::string(s.scene), s.scene), s.expected) << s.scene;
  EXPECT_TRUE(ads->showAdFirstTime);
}

TEST_F(SceneLoadAdsTest, UnannouncedLoadsUseTheLastValueOrAskWhenNone) {
  EXPECT_EQ(Go(std::nullopt, "menu"), kLoad);  // the splash loads the menu directly
  EXPECT_EQ(Go(std::string("characters"), "characters"), kSkip);
  // The menu is loaded, yet the decision follows the stale name, so the answer is a skip where the
  // first menu load asked.
  EXPECT_EQ(Go(std::nullopt, "menu"), kSkip);  // still "characters"
}

TEST(AdsManagerSurface, WithoutNetworkRequestsDoNothing) {
  engine::Runtime runtime;
  auto* mgr = engine::GameObject::Create("Ads")->AddComponent<Zelquin::AdsManager>();
  int rewards = 0;
  Zelquin::AdsManager::OnRewardEarned.Add(&rewards, [&] { ++rewards; });
  EXPECT_FALSE(Zelquin::AdsManager::IsRewardedAdLoaded());
  Zelquin::AdsManager::ShowRewarded();
  Zelquin::AdsManager::ShowInterstitialAd();
  Zelquin::AdsManager::ShowBanner();
  // The wish for a banner is remembered although nothing can be shown, and DestroyBanner clears
  // it.
  EXPECT_TRUE(mgr->bannerWanted());
  Zelquin::AdsManager::DestroyBanner();
  EXPECT_FALSE(mgr->bannerWanted());
  runtime.Step(1 / 60.0f);
  EXPECT_EQ(rewards, 0);
  // The handler is registered under the address of a local and captures it by reference. The event
  // is static and outlives this test, so the handler has to come off here.
  Zelquin::AdsManager::OnRewardEarned.Remove(&rewards);
}
