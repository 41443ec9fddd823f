/*
 * Checks how one scene gives way to the next: the opening and closing overlays, the celebration,
 * the splash, the music and what the cart keeps. Most tests start in a scene, wait two seconds for
 * the opening overlay to go, and request a scene through the event manager as the game does. They
 * then look just before and just after the moment of change. An overlay takes about 1.5 s and a
 * celebration adds 4 s, and the waits are built from these lengths.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundBank.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/ScreenLocator.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/celebration/Celebration.hpp"
#include "game/framework/CutScene.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/SceneButtons.hpp"
#include "game/framework/SceneController.hpp"
#include "game/framework/SceneLoadAds.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/Splash.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;

namespace {

class Transitions : public test::GameFixture {
 protected:
  SceneController* Controller() { return engine::FindObjectOfType<SceneController>(); }
  // Goes through the event and not straight to the scene manager, so the scene's controller gets
  // to run its overlay and celebration.
  void Go(Scenes scene) { EventManager::current->GoToScene(scene, engine::Vec3::Zero(), nullptr); }
  bool OverlayUp() { return engine::FindObjectOfType<CutScene>() != nullptr; }
  engine::GameObject* MakeItem(const char* name) {
    engine::GameObject* item = engine::GameObject::Create(name);
    // Items are kept across loads from the start, so when one disappears it was destroyed by the
    // cart rules and not by the scene change.
    engine::SceneManager::DontDestroyOnLoad(item);
    return item;
  }
};

}  // namespace

// The two checks bracket the length of the opening: still up at 1.4 s, gone by 1.6 s plus one
// frame.
TEST_F(Transitions, OpeningOverlayScalesOpenAndGoes) {
  StartIn(Scenes::menu);
  ASSERT_TRUE(OverlayUp());
  Seconds(1.4f);
  EXPECT_TRUE(OverlayUp());
  Seconds(0.2f);
  Frames(1);
  EXPECT_FALSE(OverlayUp());
}

TEST_F(Transitions, AButtonTapWhileTheOpeningOverlayIsUpReachesNothing) {
  StartIn(Scenes::menu);
  Frames(2);  // 0.05 s in: the iris has hardly begun to open
  // The position is looked up while the overlay is still up and used again for the second tap, so
  // both taps hit the same spot.
  const auto play = engine::ScreenCenterOf(*engine::GameObject::Find("Play"));
  ASSERT_TRUE(play);
  // Press and release are queued together and handled within one frame, which makes a tap and not
  // a drag.
  auto tap = [&] {
    engine::Input::Push(engine::PointerDown{*play});
    engine::Input::Push(engine::PointerUp{*play});
    Frames(1);
  };
  tap();
  // No closing overlay starts over the opening one, and the scene stays.
  EXPECT_EQ(engine::FindObjectsOfType<CutScene>().size(), 1u);
  Seconds(2);
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(SceneName(), "menu");
  // The same tap once the overlay has gone plays the button.
  tap();
  // The closing overlay needs about 1.5 s, so 1.6 s is enough for the tap to end in the next
  // scene.
  Seconds(1.6f);
  EXPECT_EQ(SceneName(), "characters");
}

TEST_F(Transitions, ClosingOverlayThenLoadAndTheAdsComponentIsTold) {
  StartIn(Scenes::menu);
  Seconds(2);
  Go(Scenes::characters);
  auto* ads = engine::GameObject::Find("DDOL")->GetComponent<SceneLoadAds>();
  // The name is set as soon as the change is requested, long before the load, so the component
  // already knows it when the new scene arrives.
  EXPECT_EQ(ads->nextScene, std::optional<std::string>("characters"));
  Seconds(1.4f);
  EXPECT_EQ(SceneName(), "menu");
  Seconds(0.2f);
  Frames(1);
  EXPECT_EQ(SceneName(), "characters");
}

TEST_F(Transitions, WithoutFadeOutTheSceneChangesAtOnceEvenWithACelebration) {
  StartIn(Scenes::menu);
  Seconds(2);
  SceneController* c = Controller();
  // With fadeOut off there is no overlay, and this wins over the celebration flag: one frame later
  // the scene has changed and no Celebration was made.
  c->fadeOut = false;
  c->_celebration = true;
  Go(Scenes::characters);
  Frames(1);
  EXPECT_EQ(SceneName(), "characters");
  EXPECT_EQ(engine::FindObjectOfType<Celebration>(), nullptr);
}

TEST_F(Transitions, CelebrationPlaysItsEffectsForFourSecondsThenLoads) {
  struct Case {
    bool endGame;
    // Confetti and balloons play in both cases; the other celebrations are shown just when
    // _endGame is set.
    bool othersShown;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& k : cases) {
    StartIn(Scenes::menu);
    Seconds(2);
    SceneController* c = Controller();
    c->_celebration = true;
    c->_endGame = k.endGame;
    Go(Scenes::characters);
    // 1.5 s lets the closing overlay finish, and the two extra frames let the celebration be
    // created and started.
    Seconds(1.5f);
    Frames(2);
    Celebration* party = engine::FindObjectOfType<Celebration>();
    ASSERT_NE(party, nullptr);
    EXPECT_TRUE(party->GO_ConfetisCelebration->activeSelf());
    EXPECT_TRUE(party->GO_BaloonsCelebration->activeSelf());
    for (auto& other : party->GO_OtherCelebrations) EXPECT_EQ(other->activeSelf(), k.othersShown);
    // The wait is bracketed around four seconds: after 3.9 s the old scene is still there, 0.2 s
    // later the new one is.
    Seconds(3.9f);
    EXPECT_EQ(SceneName(), "menu");
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), "characters");
    EXPECT_EQ(engine::FindObjectOfType<Celebration>(), nullptr);
  }
}

TEST_F(Transitions, ACelebrationDrawsNothingBeforeItPlaysAndIsLivelyAtOnce) {
  StartIn(Scenes::menu);
  Seconds(2);
  Controller()->_celebration = true;
  Go(Scenes::characters);
  Celebration* party = nullptr;
  // Steps one frame at a time to stop in the very frame that creates the celebration, before its
  // start has run. The 10 s limit keeps the loop from hanging if none appears.
  while (!party && engine::Time::time() < 10) {
    Frames(1);
    party = engine::FindObjectOfType<Celebration>();
  }
  ASSERT_NE(party, nullptr);
  // The frame it is made in is drawn before its start runs: nothing of it,
  // not even the end-of-trip picture, may show yet.
  EXPECT_TRUE(party->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>().empty());

  // Half a second in, balloons and confetti are already on the screen.
  Seconds(0.5f);
  engine::Camera* cam = engine::Camera::main();
  auto onScreen = [cam](const engine::Ref<engine::GameObject>& effect) {
    int n = 0;
    for (auto* r : effect->GetComponentsInChildren<engine::SpriteRenderer>()) {
      const engine::Vec3 v = cam->WorldToViewportPoint(r->transform()->position());
      // Viewport coordinates run from 0 to 1 across the screen in both directions, so the
      // comparison adds 1 for each sprite whose centre is in view.
      n += v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    }
    return n;
  };
  EXPECT_GE(onScreen(party->GO_BaloonsCelebration), 3);
  EXPECT_GE(onScreen(party->GO_ConfetisCelebration), 20);
}

TEST_F(Transitions, BoughtItemsSurviveTheLoadAndAButtonDropsOnlyTheNewOnes) {
  StartIn(Scenes::menu);
  Seconds(2);
  GameManager& gm = *GameManager::current;
  engine::Ref<engine::GameObject> inCart = MakeItem("in cart");
  engine::Ref<engine::GameObject> fresh = MakeItem("fresh");
  gm.itemsBuy.push_back(inCart);
  gm.newItemsPurchased.push_back(fresh);
  // Calls the transition on the controller directly. Both kinds of item end up as children of the
  // manager, which survives the load.
  Controller()->SceneTransition(Scenes::characters);
  Frames(1);
  ASSERT_TRUE(inCart);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(inCart->transform()->parent(), gm.transform());
  EXPECT_EQ(fresh->transform()->parent(), gm.transform());

  auto* button = engine::GameObject::Create("Leave")->AddComponent<GoToScene>();
  button->sceneToGo = Scenes::supermarket;
  button->SwitchScene();
  Frames(1);
  // Leaving through the button drops what was newly bought and empties that list, while the item
  // already in the cart stays alive.
  EXPECT_FALSE(fresh);
  EXPECT_TRUE(inCart);
  EXPECT_TRUE(gm.newItemsPurchased.empty());
}

TEST_F(Transitions, TheMenuEmptiesTheCartAndListButKeepsTheCharacter) {
  StartIn(Scenes::characters);
  GameManager& gm = *GameManager::current;
  gm.currentCharacter = Characters::vire;
  engine::Ref<engine::GameObject> item = MakeItem("toy");
  gm.itemsBuy.push_back(item);
  // The address is made up and serves just as a key, to have an entry that the menu must clear.
  gm.currentShoppingList[reinterpret_cast<const SO_ShoppingListItem*>(0x1)] = true;
  engine::SceneManager::LoadScene(static_cast<int>(Scenes::menu));
  Frames(2);
  EXPECT_FALSE(item);
  EXPECT_TRUE(gm.itemsBuy.empty());
  EXPECT_TRUE(gm.currentShoppingList.Empty());
  EXPECT_EQ(gm.currentCharacter, Characters::vire);
}

TEST_F(Transitions, StudioSplashNeverSwitchesEarly) {
  engine::SceneManager::LoadScene(0);
  Frames(1);
  ASSERT_EQ(SceneName(), "splash");
  const double start = engine::Time::time();
  const double jingle = engine::SoundBank::Get("jingle")->length();
  // Guards the lower bound below: a missing or very short jingle would let an early switch pass
  // unnoticed.
  ASSERT_GT(jingle, 1.0);
  // The menu comes only after the jingle has played (and the load is ready).
  while (SceneName() == "splash" && engine::Time::time() < 10) Frames(1);
  EXPECT_EQ(SceneName(), "menu");
  EXPECT_GE(engine::Time::time() - start, jingle);
  // The upper bound shows that the jingle is what holds the switch: it follows within half a
  // second of the end.
  EXPECT_LT(engine::Time::time() - start, jingle + 0.5);
}

TEST_F(Transitions, TestButtonWithItsDefaultNameLogsAndStays) {
  StartIn(Scenes::menu);
  engine::LogCapture log;
  engine::GameObject::Create("Test")->AddComponent<TestButtonGoToScene>()->GoToScene();
  Frames(2);
  // The default name MainMenu is not the menu's scene name, so the button just logs it and the
  // current scene remains.
  EXPECT_TRUE(log.Contains("MainMenu"));
  EXPECT_EQ(SceneName(), "menu");
}

TEST_F(Transitions, StudioSplashWaitsForTheLoadToReachNinetyPercent) {
  StartIn(Scenes::menu);
  engine::GameObject* go = engine::GameObject::Create("Studio");
  auto* splash = go->AddComponent<Splash_Marvlo>();
  // No jingle: only the load holds the switch back, for the frames it needs
  // to reach 0.9.
  splash->LoadScene("characters", 0.0f);
  Frames(2);
  EXPECT_EQ(SceneName(), "menu");
  Frames(3);
  EXPECT_EQ(SceneName(), "characters");
}

TEST_F(Transitions, TheMenuSwitchesBackToItsOwnMusic) {
  StartIn(Scenes::supermarket);
  Seconds(2);
  auto* music = AudioManager::current->musicSource_.get();
  EXPECT_EQ(music->clip(), AudioManager::current->music_supermarket);
  // The scene is loaded directly, without a transition, so the change of music comes from the menu
  // itself and not from an overlay.
  engine::SceneManager::LoadScene(static_cast<int>(Scenes::menu));
  Frames(2);
  EXPECT_EQ(AudioManager::current->musicSource_->clip(), AudioManager::current->music);
  EXPECT_TRUE(AudioManager::current->musicSource_->isPlaying());
}
