/*
 * Plays test ads in a running menu scene and checks what the player would see and what the caller
 * is told. Show builds a request, the screen displays it, frames or seconds pass, and TapClose
 * presses the close button through the ordinary input queue. The outcome arrives through the
 * request's finish callback, which writes to a result shared with the fixture. Scene objects are
 * looked up by name, so those names are part of what the tests depend on.
 */
#include "game/ads/TestAdScreen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/audio/Audio.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/OffscreenCapture.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Text.hpp"
#include "game/bot/Autoplay.hpp"
#include "tests/game/support/GameFixture.hpp"

using Zelquin::TestAdScreen;

namespace {

class TestAdScreenTest : public test::GameFixture {
 protected:
  void SetUp() override {
    // One known sprite serves as the probe, so the sprites are loaded just when they are not there
    // yet.
    if (!engine::Sprites::Find("ads_close")) engine::Sprites::LoadAll();
    StartIn(Supermarket_Game::Scenes::menu);
  }
  void TearDown() override {
    // RENDER_TEST_PNG=folder keeps a picture of what the test left on screen.
    if (const char* folder = std::getenv("RENDER_TEST_PNG")) {
      std::string error;
      // If no capture can be opened, the picture is skipped and the test's result stays as it was.
      if (auto capture = engine::OffscreenCapture::Open(error)) {
        Frames(1);
        capture->renderer().DrawFrame();
        capture->WritePng(std::string(folder) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
      }
    }
  }
  // The tests' waiting times depend on these numbers: the ad runs 15 s and the close button
  // appears after 3 s.
  sdk::FullScreenShow Show(sdk::AdKind kind) {
    sdk::FullScreenShow show;
    show.network = "admob";
    show.kind = kind;
    show.unitId = "ca-app-pub-3940256099942544/5224354917";
    show.seconds = 15;
    show.closeButtonAfter = 3;
    // The runtime outlives this fixture's members: an ad still up at the end
    // is finished then, into a result that is still there.
    show.finish = [result = finished](bool watched) { *result = watched; };
    return show;
  }
  // Press and release go into separate frames at the same point, as a real tap would, and two more
  // frames let the click take effect. A failed ASSERT leaves just this helper, not the calling
  // test.
  void TapClose() {
    auto* close = engine::GameObject::Find(TestAdScreen::kCloseButtonName);
    ASSERT_TRUE(close);
    const auto at = Supermarket_Game::bot::Autoplay::ScreenOf(close);
    ASSERT_TRUE(at);
    engine::Input::Push(engine::PointerDown{*at});
    Frames(1);
    engine::Input::Push(engine::PointerUp{*at});
    Frames(2);
  }

  TestAdScreen screen;
  // Empty means that the ad has not finished, which differs from finished without a reward
  // (false).
  std::shared_ptr<std::optional<bool>> finished = std::make_shared<std::optional<bool>>();
};

TEST_F(TestAdScreenTest, TheCloseButtonComesAfterAFewSecondsAndOnlyAWholeWatchEarnsTheReward) {
  // After 5 of 15 s the countdown shows 10 and closing earns nothing; 16 s is past the end, so
  // closing reports true.
  for (const float watch : {5.0f, 16.0f}) {
    SCOPED_TRACE(watch);
    // Without this the second round could pass on the first round's result.
    finished->reset();
    screen.ShowFullScreen(Show(sdk::AdKind::Rewarded));
    Frames(2);
    EXPECT_TRUE(engine::Audio::muted());
    EXPECT_FALSE(engine::GameObject::Find(TestAdScreen::kCloseButtonName));
    Seconds(watch);
    auto* countdown = engine::GameObject::Find("TestAdCountdown")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(countdown->text(), watch < 15 ? "Reward in 10 s" : "Reward earned!");
    TapClose();
    ASSERT_TRUE(finished->has_value());
    EXPECT_EQ(**finished, watch >= 15);
    EXPECT_FALSE(engine::Audio::muted());
    EXPECT_FALSE(engine::GameObject::Find("TestAd"));
  }
}

TEST_F(TestAdScreenTest, AnInterstitialIsMarkedAsATestAdWithItsUnit) {
  screen.ShowFullScreen(Show(sdk::AdKind::Interstitial));
  // Half a second past the 3 s delay, so the close button must be there.
  Seconds(3.5f);
  EXPECT_EQ(engine::GameObject::Find("TestAdFormat")->GetComponent<engine::ui::Text>()->text(), "Interstitial");
  EXPECT_NE(engine::GameObject::Find("TestAdUnit")->GetComponent<engine::ui::Text>()->text().find("5224354917"),
            std::string::npos);
  EXPECT_TRUE(engine::GameObject::Find(TestAdScreen::kCloseButtonName));
}

TEST_F(TestAdScreenTest, ABannerIsAStripAtItsPositionUntilHidden) {
  // The leading 7 is the handle by which HideBanner finds this banner again.
  screen.ShowBanner({7, "admob", "banner-unit", false, 320, 50});
  Frames(1);
  ASSERT_TRUE(engine::GameObject::Find("TestBannerStrip"));
  const auto at = Supermarket_Game::bot::Autoplay::ScreenOf(engine::GameObject::Find("TestBannerStrip"));
  ASSERT_TRUE(at);
  EXPECT_LT(at->y, 100);  // at the bottom
  screen.HideBanner(7);
  Frames(1);
  EXPECT_FALSE(engine::GameObject::Find("TestBannerStrip"));
}

}  // namespace
