#include "game/ads/AppOpenAdLoading.hpp"

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/settings/Settings.hpp"
#include "tests/game/ads/AdsManagerFixture.hpp"

using Zelquin::AdsManager;
using Zelquin::AppOpenAdLoading;

namespace ads_test {
namespace {

// One launch: the manager (with a test back-end) and, once it has chosen its
// network, the start-up's loading component with a screen and actions that
// record what they were asked.
class AppOpenTest : public AdsManagerTest {
 protected:
  AppOpenAdLoading* Launch(RunSetup setup = {.storedPlayedTime = 150}, int frequency = 2, bool appOpenLoaded = true) {
    setup.scene = [frequency](AdsManager& m) {
      m.m_useAppOpenAd = true;
      m.m_appOpenAdFrequency = frequency;
    };
    Start(setup);
    if (admob()) admob()->appOpenLoaded = appOpenLoaded;
    return AddLoading();
  }
  AppOpenAdLoading* AddLoading() {
    actions.clear();
    screen = engine::GameObject::Create("LoadingScreen");
    // Scene data is in place before the object wakes, as a scene builder does it.
    engine::GameObject* object = engine::GameObject::Create("AppOpenAdLoading");
    object->SetActive(false);
    auto* loading = object->AddComponent<AppOpenAdLoading>();
    loading->m_loadingScreen = screen.get();
    loading->m_StopApp = {[this] { actions.push_back("stop"); }};
    loading->m_InitApp = {[this] { actions.push_back("init"); }};
    object->SetActive(true);
    Frames(1);  // starts
    return loading;
  }
  int Shows() const {
    if (!admob()) return 0;
    return static_cast<int>(std::count(admob()->calls.begin(), admob()->calls.end(), "ShowAppOpenAd"));
  }
  int StoredCount() const { return engine::Settings::GetInt(AppOpenAdLoading::PP_TIMES_OPENED, -1); }
  bool ScreenUp() const { return screen && screen->activeSelf(); }

  std::vector<std::string> actions;
  engine::Ref<engine::GameObject> screen;
};

TEST_F(AppOpenTest, EveryNthLaunchIsDueWithZeroNeverAndMinusKActingLikeK) {
  struct Case {
    int frequency;
    const char* due;  // per launch: D due, - not
    std::vector<int> stored;
  } cases[] = {
      {2, "-D-D", {1, 0, 1, 0}},
      {1, "DDDD", {0, 0, 0, 0}},
      {0, "----", {1, 2, 3, 4}},
      {-2, "-D-D", {1, 0, 1, 0}},
      {3, "--D-", {1, 2, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frequency);
    engine::Settings::DeleteAll();  // a fresh data folder for each frequency
    std::string due;
    std::vector<int> stored;
    for (int launch = 0; launch < 4; ++launch) {
      Launch({.storedPlayedTime = 150}, c.frequency);
      stored.push_back(StoredCount());
      Advance(3.5);
      due += Shows() == 1 ? 'D' : '-';
      EXPECT_FALSE(ScreenUp());
    }
    EXPECT_EQ(due, c.due);
    EXPECT_EQ(stored, c.stored);
  }
}

TEST_F(AppOpenTest, TheLoadingScreenEndsByTheCloseTheTimeOutOrAfterAShowThatNeverHappens) {
  struct Case {
    const char* name;
    RunSetup setup;
    bool loadedAtStart;
    double loadedAt;  // < 0: the network raises no loaded event
    double openedAt;  // < 0: the ad never opens
    double closedAt;  // < 0: the network raises no close
    double showAt;    // < 0: the manager never asks the network to show
    double releasedAt;
  } cases[] = {
      {"loaded: shown after 1 s, closed", {.storedPlayedTime = 150}, true, -1, 1.1, 1.6, 1.0, 1.6},
      {"a long ad keeps the screen until its close", {.storedPlayedTime = 150}, true, -1, 1.1, 6.0, 1.0, 6.0},
      {"loads during the wait: shown at once", {.storedPlayedTime = 150}, false, 0.5, 0.6, 1.2, 0.5, 1.2},
      {"no ad: the time-out", {.storedPlayedTime = 150}, false, -1, -1, -1, -1, 2.0},
      {"show fails: the time-out after the request", {.storedPlayedTime = 150}, true, -1, -1, -1, 1.0, 3.0},
      {"no-ads phase: refused, then the time-out", {.storedPlayedTime = 0}, true, 0.5, -1, -1, -1, 2.5},
      {"LevelPlay: no app-open ads", {.country = "RU", .storedPlayedTime = 150}, true, -1, -1, -1, -1, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Settings::SetInt(AppOpenAdLoading::PP_TIMES_OPENED, 1);  // this launch is due
    auto* loading = Launch(c.setup, 2, c.loadedAtStart);
    EXPECT_EQ(actions, std::vector<std::string>{"stop"});
    EXPECT_EQ(StoredCount(), 0);
    bool loadedSent = false, openedSent = false, closedSent = false;
    double shownAt = -1;
    const double start = engine::Time::time();
    // Up until the release, down after it.
    while (engine::Time::time() - start < c.releasedAt + 1.0) {
      const double t = engine::Time::time() - start;
      if (!loadedSent && c.loadedAt >= 0 && t >= c.loadedAt) {
        loadedSent = true;
        TestAdmob::OnAppOpenAdLoaded.Raise();
      }
      if (!openedSent && c.openedAt >= 0 && t >= c.openedAt) {
        openedSent = true;
        TestAdmob::OnAdStateChanged.Raise(Zelquin::AdFormat::APP_OPEN_AD, false);
      }
      if (!closedSent && c.closedAt >= 0 && t >= c.closedAt) {
        closedSent = true;
        TestAdmob::OnAppOpenAdClosed.Raise();
      }
      if (shownAt < 0 && Shows() > 0) shownAt = t;
      if (t < c.releasedAt - 0.15) {
        ASSERT_TRUE(ScreenUp()) << "at " << t;
        ASSERT_FALSE(loading->released()) << "at " << t;
      }
      if (t > c.releasedAt + 0.15) {
        ASSERT_FALSE(ScreenUp()) << "at " << t;
      }
      Advance(0.1);
    }
    if (c.showAt < 0) {
      EXPECT_EQ(shownAt, -1);
    } else {
      EXPECT_NEAR(shownAt, c.showAt, 0.15);
    }
    EXPECT_EQ(Shows(), c.showAt < 0 ? 0 : 1);
    EXPECT_TRUE(loading->released());
    EXPECT_EQ(actions, (std::vector<std::string>{"stop", "init"}));  // the start-up goes on once
    // A close arriving late changes nothing.
    TestAdmob::OnAppOpenAdClosed.Raise();
    EXPECT_EQ(actions, (std::vector<std::string>{"stop", "init"}));
  }
}

TEST_F(AppOpenTest, TheCheckRunsOncePerRunAndNotAtAllWithAppOpenAdsOff) {
  Launch();
  Advance(3.5);
  const int stored = StoredCount();
  // The start-up scene loaded again in the same run: held and let go at once.
  auto* again = AddLoading();
  EXPECT_EQ(actions, (std::vector<std::string>{"stop", "init"}));
  EXPECT_TRUE(again->released());
  EXPECT_FALSE(ScreenUp());
  EXPECT_EQ(StoredCount(), stored);  // not counted as a launch

  Start({.storedPlayedTime = 150});  // m_useAppOpenAd off
  AddLoading();
  EXPECT_EQ(actions, (std::vector<std::string>{"stop", "init"}));
  EXPECT_FALSE(ScreenUp());
  EXPECT_EQ(StoredCount(), stored);
}

TEST_F(AppOpenTest, ALoadingComponentThatGoesWhileHoldingLetsTheStartUpGo) {
  auto* loading = Launch();
  Advance(0.5);
  EXPECT_EQ(actions, std::vector<std::string>{"stop"});
  engine::Object::DestroyImmediate(loading->gameObject());
  EXPECT_EQ(actions, (std::vector<std::string>{"stop", "init"}));
  Advance(3);
  TestAdmob::OnAppOpenAdLoaded.Raise();  // nobody listens any more
  EXPECT_EQ(Shows(), 0);
}

}  // namespace
}  // namespace ads_test
