// The start-up scene waits behind the app-open loading screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/ads/AppOpenAdLoading.hpp"
#include "game/framework/Splash.hpp"
#include "tests/game/support/GameFixture.hpp"

namespace {

class StartupHoldTest : public test::GameFixture {};

TEST_F(StartupHoldTest, TheSplashDoesNotMoveOnWhileTheLoadingScreenIsUp) {
  engine::Settings::DeleteAll();
  engine::SceneManager::LoadScene(0);
  Frames(1);
  engine::GameObject* loading = engine::GameObject::Find("AppOpenAdLoading");
  ASSERT_NE(loading, nullptr);
  auto* component = loading->GetComponent<Zelquin::AppOpenAdLoading>();
  ASSERT_NE(component, nullptr);
  const float wait = component->m_maxTimeInSeconds;
  engine::GameObject* screen = engine::GameObject::Find("AppOpenLoading");
  ASSERT_NE(screen, nullptr);

  // Without the hold the studio splash switches once its jingle has played
  // (well before the wait ends) and the game splash soon after.
  Seconds(wait - 0.2f);
  EXPECT_EQ(SceneName(), "splash");
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_TRUE(Supermarket_Game::StartupHold::held());
  Seconds(0.5f);
  EXPECT_FALSE(Supermarket_Game::StartupHold::held());
  Frames(3);
  EXPECT_EQ(SceneName(), "menu");
  EXPECT_EQ(engine::Settings::GetInt(Zelquin::AppOpenAdLoading::PP_TIMES_OPENED), 1);  // first launch counted
}

}  // namespace
