/*
 * Plays the supermarket scene as a whole: pressing stands, the wrong-stand bubble, scrolling,
 * purchases flying into the cart, the welcome pop-up, music and the walking character. Tests
 * prepare the trip on GameManager through Enter, then act by pointer events, hub events or direct
 * controller calls, and read the result from the scene's objects. Much of the behaviour is timed,
 * so the Seconds and Frames calls between steps are part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

#include "engine/anim/Animator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/ui/Button.hpp"
#include "game/ads/AdsManager.hpp"
#include "engine/log/Log.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/supermarket/Bubble.hpp"
#include "game/supermarket/MarketScroll.hpp"
#include "game/supermarket/ShoppingListItem.hpp"
#include "game/supermarket/Stand.hpp"
#include "game/supermarket/SupermarketLayout.hpp"
#include "game/supermarket/WalkSpeedController.hpp"
#include "supermarket/MarketFixture.hpp"

using namespace Supermarket_Game;

namespace {

class Supermarket : public test::MarketFixture {
 protected:
  Stand* StandOf(Stands stand) {
    for (Stand* s : engine::FindObjectsOfType<Stand>())
      if (s->stand == stand) return s;
    return nullptr;
  }
  // Clicks where the stand appears on screen, through the main camera. The ASSERT inside leaves
  // only this helper, so a missing stand is recorded as a failure but the calling test goes on.
  void Press(Stands stand) {
    Stand* s = StandOf(stand);
    ASSERT_NE(s, nullptr);
    const auto at = engine::Camera::main()->WorldToScreenPoint(s->transform()->position());
    s->OnPointerClick(Pointer(at.x, at.y));
  }
  // Records the scene changes the hub is asked for.
  void WatchScenes() {
    // Cleared here because one test watches several times, once for each case. The fixture's
    // address is the key that UnwatchScenes removes, so the two calls belong together.
    asked.clear();
    EventManager::current->GoToScene.Add(this, [this](Scenes s, engine::Vec3, const engine::Sprite*) { asked.push_back(s); });
  }
  void UnwatchScenes() { EventManager::current->GoToScene.Remove(this); }
  std::vector<Scenes> asked;
};

}  // namespace

TEST_F(Supermarket, StandPressRules) {
  using List = std::vector<std::pair<Stands, bool>>;
  // One row is a list, a press and what must follow. An empty scene means that no change is
  // requested; sounds are compared in the order they were played, so "wrong" has to come before
  // "click".
  struct Case {
    const char* name;
    List list;
    Stands press;
    int presses = 1;
    bool dragging = false;
    bool cakeWithoutAd = false;
    std::optional<Scenes> scene;
    std::vector<std::string> sounds;
    std::vector<Stands> wrongRaised;
  } cases[] = {
      {"listed, not done", {{Stands::fruits, false}, {Stands::toys, false}}, Stands::fruits, 1, false, false,
       Scenes::fruits, {"click"}, {}},
      {"listed, done", {{Stands::fruits, true}, {Stands::toys, false}}, Stands::fruits, 1, false, false,
       std::nullopt, {"wrong", "click"}, {Stands::fruits}},
      {"not listed", {{Stands::toys, false}}, Stands::bakery, 1, false, false, std::nullopt, {"wrong", "click"},
       {Stands::bakery}},
      {"cake through the rewarded ad", {{Stands::toys, false}}, Stands::cakes, 1, false, false, std::nullopt,
       {"click"}, {}},
      {"cake without the ad", {{Stands::toys, false}}, Stands::cakes, 1, false, true, Scenes::cakes, {}, {}},
      {"checkout before the list is done", {{Stands::fruits, true}, {Stands::toys, false}}, Stands::checkout, 1,
       false, false, std::nullopt, {"wrong"}, {Stands::checkout}},
      {"checkout once the list is done", {{Stands::fruits, true}, {Stands::toys, true}}, Stands::checkout, 1, false,
       false, Scenes::checkout, {"click"}, {}},
      {"second press ignored", {{Stands::toys, false}}, Stands::products, 2, false, false, std::nullopt,
       {"wrong", "click"}, {Stands::products}},
      {"second press on a wanted stand ignored", {{Stands::toys, false}}, Stands::toys, 2, false, false, Scenes::toys,
       {"click"}, {}},
      {"press during a drag ignored", {{Stands::fruits, false}}, Stands::fruits, 1, true, false, std::nullopt, {}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Enter([&](GM& gm) {
      gm.currentShoppingList.Clear();
      for (auto [stand, done] : k.list) gm.currentShoppingList[Entry(stand)] = done;
    });
    // With needRewarded left on, a press on the cakes only clicks and requests no scene. Switched
    // off, the same press asks for the cakes scene at once, without a click.
    if (k.cakeWithoutAd) StandOf(Stands::cakes)->needRewarded = false;
    if (k.dragging) EventManager::current->BeginDragScreen(Pointer(600));
    std::vector<Stands> wrong;
    EventManager::current->wrongStandPressed.Add(&wrong, [&](Stands s) { wrong.push_back(s); });
    WatchScenes();
    // Drops what was played while the scene opened, so that only the sounds of the presses are
    // compared.
    engine::Audio::Device().ClearRecorded();
    // No frame passes between the presses or before the checks, so a repeated press meets the
    // scene just as the first one left it.
    for (int i = 0; i < k.presses; ++i) Press(k.press);
    EXPECT_EQ(OneShots(), k.sounds);
    EXPECT_EQ(wrong, k.wrongRaised);
    EXPECT_EQ(asked, k.scene ? std::vector<Scenes>{*k.scene} : std::vector<Scenes>{});
    EventManager::current->wrongStandPressed.Remove(&wrong);
    UnwatchScenes();
    // Closes the drag opened above, so it does not reach into the next case.
    if (k.dragging) EventManager::current->EndDragScreen(Pointer(600));
  }
}

TEST_F(Supermarket, AListedStandOpensItsSceneAndTheRewardOpensTheCakeShop) {
  Enter([&](GM& gm) {
    gm.currentShoppingList.Clear();
    gm.currentShoppingList[Entry(Stands::bakery)] = false;
  });
  Press(Stands::bakery);
  Seconds(1.7f);
  EXPECT_EQ(SceneName(), "bakery");

  Enter();
  // Calls the reward callback directly. It must open the cakes by itself, with no stand pressed.
  Zelquin::AdsManager::OnRewardEarned();
  Seconds(1.7f);
  EXPECT_EQ(SceneName(), "cakes");
}

TEST_F(Supermarket, AWrongStandShowsItsIconInTheBubbleAndShakesOnlyOpenLines) {
  Enter([&](GM& gm) {
    gm.currentShoppingList.Clear();
    gm.currentShoppingList[Entry(Stands::fruits)] = true;
    gm.currentShoppingList[Entry(Stands::toys)] = false;
  });
  Bubble* bubble = engine::FindObjectOfType<Bubble>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(bubble->bubble->activeSelf());
  std::vector<ShoppingListItem*> lines;
  for (auto* line : Controller().ShoppingListPanel->gameObject()->GetComponentsInChildren<ShoppingListItem>())
    lines.push_back(line);
  // Lines follow the list's order: index 0 is the ticked fruits entry, index 1 the open toys
  // entry.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0]->check->activeSelf());
  EXPECT_FALSE(lines[1]->check->activeSelf());

  Press(Stands::bakery);
  Frames(6);
  EXPECT_TRUE(bubble->bubble->activeSelf());
  EXPECT_TRUE(bubble->bakeryIcon->activeSelf());
  EXPECT_FALSE(bubble->fruitIcon->activeSelf());
  EXPECT_TRUE(bubble->animator->IsInState("Show"));
  // Six frames after the press the open line is in the middle of its shake, while the ticked one
  // has kept its scale. Half a second later the open line must be back at 1, or repeated shakes
  // could leave it resized.
  EXPECT_FLOAT_EQ(lines[0]->transform()->localScale().x, 1.0f);
  EXPECT_NE(lines[1]->transform()->localScale().x, 1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(lines[1]->transform()->localScale().x, 1.0f, 1e-4);

  // The checkout has no picture: the trigger fires with the bubble hidden.
  Seconds(2.5f);
  // Toys is still open, so the checkout counts as a wrong stand. The bakery icon must go out as
  // well, or the picture of the last wrong stand would remain.
  Press(Stands::checkout);
  Frames(2);
  EXPECT_FALSE(bubble->bubble->activeSelf());
  EXPECT_FALSE(bubble->bakeryIcon->activeSelf());
  EXPECT_TRUE(bubble->animator->IsInState("Show"));
}

TEST_F(Supermarket, ScrollStopsAtBothEndsAndReanchors) {
  Enter();
  // The view spans 13 world units over 1280 pixels, about 0.01 units per pixel, so a drag of 300
  // pixels moves the camera about 3.05 units.
  const float unitsPerPixel = 13.0f / 1280.0f;
  auto* hub = EventManager::current.get();
  ASSERT_NEAR(CameraX(), MarketScroll::kLeftLimit, 1e-4);

  hub->BeginDragScreen(Pointer(900));
  EXPECT_TRUE(Controller().draggingScreen);
  hub->DragScreen(Pointer(600));  // the finger goes left: the camera goes right
  EXPECT_NEAR(CameraX(), MarketScroll::kLeftLimit + 300 * unitsPerPixel, 1e-3);
  hub->DragScreen(Pointer(1250));  // far past the left end
  EXPECT_NEAR(CameraX(), MarketScroll::kLeftLimit, 1e-4);
  hub->DragScreen(Pointer(1150));  // reversing moves back at once
  // At 1150 the finger is still 250 pixels right of where it went down. Measured from 900 the
  // camera would stay stuck at the limit; measured from 1250, where it was last held there, it
  // moves 100 pixels' worth.
  EXPECT_NEAR(CameraX(), MarketScroll::kLeftLimit + 100 * unitsPerPixel, 1e-3);
  hub->EndDragScreen(Pointer(1150));
  EXPECT_FALSE(Controller().draggingScreen);

  auto* scroll = engine::FindObjectOfType<MarketScroll>();
  float last = CameraX();
  // One sweep covers 1100 pixels, about 11.2 units. The cap of 40 rounds ends the loop even if the
  // camera never reaches the right end, and the check after it then fails.
  for (int i = 0; i < 40 && CameraX() < scroll->clamp; ++i) {
    hub->BeginDragScreen(Pointer(1200));
    hub->DragScreen(Pointer(100));
    hub->EndDragScreen(Pointer(100));
    ASSERT_GE(CameraX(), last);
    last = CameraX();
  }
  EXPECT_NEAR(CameraX(), scroll->clamp, 1e-4);
  hub->BeginDragScreen(Pointer(1200));
  hub->DragScreen(Pointer(900));
  EXPECT_NEAR(CameraX(), scroll->clamp, 1e-4);
  // The same re-anchoring at the right end: 900 was the furthest point of the drag, so going back
  // to 1000 moves the camera 100 pixels' worth to the left.
  hub->DragScreen(Pointer(1000));
  EXPECT_NEAR(CameraX(), scroll->clamp - 100 * unitsPerPixel, 1e-3);
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().y, 0);
  hub->EndDragScreen(Pointer(1000));
}

TEST_F(Supermarket, NewPurchasesFlyIntoTheCartOneAfterTheOther) {
  std::vector<engine::Ref<engine::GameObject>> items;
  Enter(
      [&](GM&) {
        // Bought before the scene loads, as if the player came back from the toys. Enter is told
        // not to settle, because the flight starts with the opening and would be partly over.
        for (const char* name : {"car", "ball", "duck"}) items.emplace_back(Bought(name, Stands::toys));
      },
      false);
  auto& c = Controller();
  const float standX = c.toyStand->position().x;
  EXPECT_FLOAT_EQ(CameraX(), standX);
  EXPECT_EQ(c.lastStandPrurchasedPosition.get(), c.toyStand.get());
  EXPECT_FALSE(c.canDrag);
  // The bookkeeping is finished before the flight: the items already count as itemsBuy and hang
  // from the cart while they are still on their way. Leaving early therefore loses none of them.
  EXPECT_TRUE(GM::current->newItemsPurchased.empty());
  ASSERT_EQ(GM::current->itemsBuy.size(), 3u);
  for (auto& item : items) {
    ASSERT_TRUE(item);
    EXPECT_EQ(item->transform()->parent(), c.cartPlaceholder.get());
    EXPECT_EQ(item->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), SupermarketController::kCartLayer);
  }
  // Each lands in its own place in the basket.
  auto atCart = [&](int i) {
    // CartSlot gives a place local to the cart, depending on the index and the total, so it is
    // turned into world space before being compared with the item.
    const engine::Vec3 place = c.cartPlaceholder->TransformPoint(SupermarketController::CartSlot(c.cartPlaceholder.get(), i, 3));
    return (items[static_cast<std::size_t>(i)]->transform()->position() - place).Length() < 1e-3f;
  };
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_GT((SupermarketController::CartSlot(c.cartPlaceholder.get(), i, 3) -
                 SupermarketController::CartSlot(c.cartPlaceholder.get(), j, 3)).Length(), 0.3f);

  // No scrolling while they fly.
  EventManager::current->BeginDragScreen(Pointer(900));
  EventManager::current->DragScreen(Pointer(400));
  EventManager::current->EndDragScreen(Pointer(400));
  // The whole drag is ignored while canDrag is false, so the camera stays on the toy stand.
  EXPECT_FLOAT_EQ(CameraX(), standX);

  // Flights run one at a time, about 0.8 seconds each: the first item is in place after 0.8, the
  // second after 1.6, the third after 2.4. Only then may the player scroll again.
  Seconds(0.8f);
  Frames(1);
  EXPECT_TRUE(atCart(0));
  EXPECT_FALSE(atCart(1));
  EXPECT_FALSE(c.canDrag);
  Seconds(0.8f);
  EXPECT_TRUE(atCart(1));
  EXPECT_FALSE(atCart(2));
  Seconds(0.8f);
  Frames(1);
  EXPECT_TRUE(atCart(2));
  EXPECT_TRUE(c.canDrag);
  // One size on screen, whatever the art's size.
  for (auto& item : items) {
    // The longer side is measured, so wide and tall pictures end up equally large.
    const auto bounds = item->GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_NEAR(std::max(bounds.width, bounds.height), SupermarketController::kCartItemSize, 0.02f);
  }

  // Leaving hides the cart's items and carries them; coming back shows them
  // in the cart, with no flight and the camera where the scene puts it.
  Controller().StandPressed(Stands::toys, {});
  // Hidden as soon as the stand is pressed, before the change of scene. The items must also
  // outlive the supermarket scene, which the check in the toys scene confirms.
  EXPECT_FALSE(items[0]->activeSelf());
  Seconds(1.7f);
  ASSERT_EQ(SceneName(), "toys");
  ASSERT_TRUE(items[0]);
  // Nothing new was bought this time, so there is no return sequence to wait for and dragging is
  // allowed from the start.
  Enter({}, false);
  EXPECT_FLOAT_EQ(CameraX(), MarketScroll::kLeftLimit);
  EXPECT_TRUE(Controller().canDrag);
  EXPECT_FALSE(Controller().returnSequence());
  for (auto& item : items) {
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(item->transform()->parent(), Controller().cartPlaceholder.get());
  }
}

TEST_F(Supermarket, TheWelcomePopUpShowsTheListOnlyBeforeTheFirstPurchase) {
  Enter([&](GM& gm) {
    // With an empty list the scene draws three entries itself. The pop-up must show those same
    // entries in the same order, not a draw of its own.
    gm.currentShoppingList.Clear();
    gm.currentCharacter = Characters::vire;
  });
  engine::GameObject* welcome = engine::GameObject::Find("Welcome");
  ASSERT_NE(welcome, nullptr);
  std::vector<const SO_ColorableSprites*> inPanel, inPopUp;
  for (auto* line : Controller().ShoppingListPanel->gameObject()->GetComponentsInChildren<ShoppingListItem>())
    inPanel.push_back(line->ItemData().ColorableSprites);
  for (auto* line : welcome->GetComponentsInChildren<ShoppingListItem>())
    inPopUp.push_back(line->ItemData().ColorableSprites);
  EXPECT_EQ(inPanel.size(), 3u);
  EXPECT_EQ(inPopUp, inPanel);
  EXPECT_EQ(engine::FindObjectOfType<engine::SkeletonAnimation>()->skin(), "Vire");

  engine::GameObject::Find("WelcomeClose")->GetComponent<engine::ui::Button>()->onClick();
  EXPECT_FALSE(welcome->activeSelf());

  // Two ways of having bought something: here the bread is still a new purchase when the scene
  // loads, and at the next entry it is no longer new. Neither may bring the pop-up back.
  Enter([&](GM&) { Bought("bread", Stands::bakery); });
  EXPECT_EQ(engine::GameObject::Find("Welcome"), nullptr);
  Enter();
  EXPECT_EQ(engine::GameObject::Find("Welcome"), nullptr);
}

TEST_F(Supermarket, EnteringAgainRestartsTheMusicAndAStandKeepsItPlaying) {
  Enter();
  AudioManager& audio = *AudioManager::current;
  EXPECT_EQ(audio.musicSource_->clip(), audio.music_supermarket);
  Seconds(1.0f);
  const double inMarket = audio.musicSource_->time();
  // Enter already let 1.6 seconds pass, so with this one more the clip should be near 2.6; the
  // limit of 2 leaves room for the loading frames.
  EXPECT_GT(inMarket, 2.0);

  Controller().StandPressed(Stands::products, {});
  Seconds(1.7f);
  ASSERT_EQ(SceneName(), "products");
  Seconds(1.0f);
  EXPECT_TRUE(audio.musicSource_->isPlaying());
  EXPECT_EQ(audio.musicSource_->clip(), audio.music_supermarket);
  const double inStand = audio.musicSource_->time();
  // 1.7 + 1.0 seconds have gone by since the last reading. A gain of over 2 shows that the track
  // ran on through the change of scene instead of starting again.
  EXPECT_GT(inStand, inMarket + 2.0);

  EventManager::current->GoToScene(Scenes::supermarket, {}, nullptr);
  Seconds(1.5f);
  Frames(2);
  ASSERT_EQ(SceneName(), "supermarket");
  EXPECT_EQ(audio.musicSource_->clip(), audio.music_supermarket);
  // The clip is the same one as in the stand, so only its position can show the restart: close to
  // zero, where a track that kept playing would be past 4 seconds.
  EXPECT_LT(audio.musicSource_->time(), 0.2);
}

TEST_F(Supermarket, TheCharacterWalksWithTheDragAndTurnsWithItsCart) {
  Enter();
  auto* skeleton = engine::FindObjectOfType<engine::SkeletonAnimation>();
  auto* walk = engine::FindObjectOfType<WalkSpeedController>();
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(skeleton->animationName(), "carro_stop");
  auto* hub = EventManager::current.get();
  // The position stays at 600 and only delta changes, because the walk takes its speed and
  // direction from the movement per event. One frame then lets it react.
  auto move = [&](float dx) {
    engine::PointerEventData e = Pointer(600);
    e.delta = {dx, 0};
    hub->DragScreen(e);
    Frames(1);
  };
  hub->BeginDragScreen(Pointer(600));
  move(-3);
  EXPECT_EQ(skeleton->animationName(), "carro_walk");
  EXPECT_FLOAT_EQ(skeleton->timeScale(), 3);
  EXPECT_TRUE(walk->lookingRight);
  move(-20);
  // The walk speed follows the size of the movement, 3 for a delta of -3, but is capped at 5, so
  // -20 does not make the legs race.
  EXPECT_FLOAT_EQ(skeleton->timeScale(), 5);
  // A finger held still lets the walk stop.
  Frames(1);
  EXPECT_FLOAT_EQ(skeleton->timeScale(), 0);
  move(6);  // the world follows the finger to the right: face left
  EXPECT_FALSE(walk->lookingRight);
  // Turning hangs the cart from the placeholder on the other side and mirrors each of its sprites,
  // so that it stays in front of the character.
  EXPECT_EQ(walk->cart->parent(), walk->cartLeftPlaceholder.get());
  for (auto* r : walk->cart->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) EXPECT_TRUE(r->flipX());
  move(3);
  EXPECT_FALSE(walk->lookingRight);
  move(-6);
  EXPECT_TRUE(walk->lookingRight);
  EXPECT_EQ(walk->cart->parent(), walk->cartRightPlaceholder.get());
  for (auto* r : walk->cart->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) EXPECT_FALSE(r->flipX());
  hub->EndDragScreen(Pointer(600));
  Frames(1);
  // Letting go differs from holding still: a held finger sets the speed to 0, while a finished
  // drag switches to the standing animation at normal speed.
  EXPECT_EQ(skeleton->animationName(), "carro_stop");
  EXPECT_FLOAT_EQ(skeleton->timeScale(), 1);
}
