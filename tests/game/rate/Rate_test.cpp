/*
 * Runs the menu's rating prompts against a review flow whose answers come from a small JSON
 * profile and whose delays pass with the test's frames. The fixture writes the profile, builds the
 * prompts and can rebuild them to act as a later start of the menu. Stored settings carry over
 * such a restart, while the panel and its controller are made anew. The RateNativo object also
 * survives it and has to be destroyed by hand where a fresh one is needed. Store openings are read
 * back from the list of opened addresses.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/parental/GameTextsContainerParental.hpp"
#include "game/rate/PoUpRate.hpp"
#include "game/rate/RateController.hpp"
#include "game/rate/RateNativo.hpp"
#include "game/rate/RatePanel.hpp"
#include "sdk/common/SdkClock.hpp"
#include "support/GameFixture.hpp"
#include "tests/support/TempDir.hpp"

using namespace Supermarket_Game;

namespace {

// The web page expected from the review flow. The pop-up is checked against the market: form
// instead.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.lumabit.supermarket";

// The menu's rating prompts, with the review flow's answers set by the test
// and its delays passing with the frames.
class Rating : public test::GameFixture {
 protected:
  // Clears what one test could leave to the next: opened addresses, queued main-thread work and
  // stored settings.
  Rating() {
    engine::Application::ResetForTests();
    engine::MainThreadQueue::Clear();
    engine::Settings::DeleteAll();
    sdk::SdkClock::UseSteppedTime(true);
    // Moves the review flow's clock by the length of each frame, so a delay of 500 ms passes in
    // half a second of frames. Unscaled time keeps it going even when the game's time scale is
    // changed.
    clockHook = runtime.AddHook(engine::FramePhase::FrameStart,
                                [] { sdk::SdkClock::Advance(engine::Time::unscaledDeltaTime()); });
  }
  // This body runs before the base fixture is torn down, so the engine is still there to destroy
  // the review object.
  ~Rating() override {
    if (engine::GameObject* review = engine::GameObject::Find("RateNativo")) engine::Object::DestroyImmediate(review);
    CurrentServiceOptions().reviewProfile.clear();
    sdk::SdkClock::UseSteppedTime(false);
    engine::MainThreadQueue::Clear();
    GameTextsContainerParental::Instance = nullptr;
  }

  // One start of the menu's prompts; the review flow answers as `profile` says.
  RateController* StartPrompts(const std::string& profile = R"({"dialogMs": 500})") {
    // The profile must be on disk and its path set before the prompts are built.
    sm_test::WriteText(dir / "review.json", profile);
    CurrentServiceOptions().reviewProfile = dir / "review.json";
    controller = BuildRatePrompts();
    Frames(1);
    return controller;
  }
  // What the menu's next start sees: the old objects gone, new ones made.
  RateController* Restart() {
    // The panel is an object of its own, so destroying the controller alone would leave it behind.
    // The prompts must have been started once before, and they come back with the default profile.
    engine::Object::DestroyImmediate(engine::GameObject::Find("RatePanel"));
    engine::Object::DestroyImmediate(controller->gameObject());
    return StartPrompts();
  }
  bool PanelUp() { return engine::GameObject::Find("RateFunctions") != nullptr; }
  RateFunctions* Panel() { return controller->rateFunctions.get(); }

  sm_test::TempDir dir;
  engine::Runtime::HookId clockHook{};
  RateController* controller = nullptr;
};

TEST_F(Rating, TheFirstStartStoresTheTryAndLaterOnesShowThePanelAfterASecond) {
  StartPrompts();
  Seconds(1.2f);
  EXPECT_FALSE(PanelUp());
  EXPECT_EQ(engine::Settings::GetInt("PP_TRIEDSHOW"), 1);

  Restart();
  // Checks at 0.9 and 1.1 seconds enclose the panel's delay of one second.
  Seconds(0.9f);
  EXPECT_FALSE(PanelUp());
  Seconds(0.2f);
  EXPECT_TRUE(PanelUp());
}

TEST_F(Rating, RateAndNeverStopThePanelForGoodAndLaterDoesNot) {
  struct Case {
    const char* button;
    void (RateFunctions::*press)();
    bool offeredAgain;
  } cases[] = {{"Rate", &RateFunctions::OpenRate, false},
               {"Never", &RateFunctions::DontShowAgainRate, false},
               {"Later", &RateFunctions::CloseRate, true}};
  for (const auto& c : cases) {
    // Wiping the settings removes the previous button's answer, and storing the try lets the panel
    // show on this very start.
    engine::Settings::DeleteAll();
    engine::Settings::SetInt("PP_TRIEDSHOW", 1);
    if (controller) Restart(); else StartPrompts();
    Seconds(1.1f);
    ASSERT_TRUE(PanelUp()) << c.button;
    (Panel()->*c.press)();
    Frames(1);
    EXPECT_FALSE(PanelUp()) << c.button;
    Restart();
    // Past the one second delay, so a panel that is not up was withheld and is not just late.
    Seconds(1.1f);
    EXPECT_EQ(PanelUp(), c.offeredAgain) << c.button;
    Seconds(3);  // let a started review flow finish
  }
}

TEST_F(Rating, TheStorePageOpensOnlyWhenTheDialogNeverTookFocus) {
  struct Case {
    const char* what;
    const char* profile;
    bool storePage;
    // The request stays set after a failed request or launch. It is cleared once the launch
    // succeeds, even if no dialog came up.
    bool stillRequested;
  } cases[] = {
      {"the dialog comes up", R"({"dialogMs": 500})", false, false},
      {"the store declines silently", R"({"showsDialog": false})", true, false},
      {"the request fails", R"({"requestOutcome": "error"})", true, true},
      {"the launch fails", R"({"launchOutcome": "error"})", true, true},
  };
  for (const auto& c : cases) {
    // The first review object keeps serving, so without this the case would run on the one left
    // from the case before.
    if (engine::GameObject* review = engine::GameObject::Find("RateNativo")) engine::Object::DestroyImmediate(review);
    engine::Application::ResetForTests();
    StartPrompts(c.profile);
    RateNativo* review = RateNativo::Instance.get();
    ASSERT_NE(review, nullptr) << c.what;
    review->Rate();
    Seconds(3);
    // Compares the whole list, so a page opened twice fails as well.
    EXPECT_EQ(engine::Application::openedUrls(), c.storePage ? std::vector<std::string>{kStorePage} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(review->androidRateRequested, c.stillRequested) << c.what;
  }
}

TEST_F(Rating, TheFallbackWaitsAQuarterSecondAfterTheLaunch) {
  // The launch takes 0.1 seconds and the fallback waits another 0.25, which puts the page at about
  // 0.35: not yet open at 0.25, open at 0.45.
  StartPrompts(R"({"requestDelayMs": 0, "launchDelayMs": 100, "showsDialog": false})");
  RateNativo::Instance->Rate();
  Seconds(0.25f);
  EXPECT_TRUE(engine::Application::openedUrls().empty());
  Seconds(0.2f);
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
}

TEST_F(Rating, ALaterReviewFlowRemovesItselfAndTheFirstServes) {
  StartPrompts();
  RateNativo* first = RateNativo::Instance.get();
  Restart();
  Frames(2);
  EXPECT_EQ(RateNativo::Instance.get(), first);
  int objects = 0;
  // Walks the roots of the live scenes to count them, because a lookup by name gives one object
  // and would hide a second.
  runtime.ForEachLiveScene([&](engine::Scene& s) {
    for (const auto& root : s.roots())
      if (root->name() == "RateNativo") ++objects;
  });
  EXPECT_EQ(objects, 1) << "the copy takes its object with it";
}

TEST_F(Rating, ThePopUpsYesOpensTheStoreAndNeitherAnswerTouchesThePanel) {
  engine::Settings::SetInt("PP_TRIEDSHOW", 1);
  engine::GameObject* go = engine::GameObject::Create("PopUp");
  auto* popup = go->AddComponent<PoUpRate>();
  int closed = 0;
  popup->Inizialize([&closed] { ++closed; });
  popup->Yes();
  EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{"market://details?id=com.lumabit.supermarket"});
  EXPECT_EQ(engine::Settings::GetInt("HasRated"), 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(go->activeSelf());
  // Yes has switched the object off, so it is turned on again before the other answer is tried.
  go->SetActive(true);
  popup->No();
  EXPECT_EQ(closed, 2);
  // Still the one address from Yes: No closes the pop-up without opening the store.
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u);

  StartPrompts();
  // HasRated is 1 by now, yet the panel comes up as on any start after the first.
  Seconds(1.1f);
  EXPECT_TRUE(PanelUp()) << "the panel does not read the pop-up's mark";
}

}  // namespace
