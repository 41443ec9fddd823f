/*
 * Checks the checkout from both ends: items being sent along the belt until the total is passed on
 * and the payment scene loads, and items being handed over by a stand. Some tests call the belt or
 * an item directly, others send real taps through the camera and the input script. The timing
 * checks depend on simulated seconds adding up from the moment an item is sent. Trip() reaches the
 * state that outlives a scene, Belt() the controller of the current one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Collider2D.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/PointerEventData.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/checkout/CheckoutController.hpp"
#include "game/checkout/CheckoutItem.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/IRemovableComponent.hpp"
#include "game/framework/SceneKit.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;

namespace {

// A stand's own behaviour, as the stands mark theirs.
class StandBehaviour : public engine::Component, public IRemovableComponent {};

class Checkout : public test::GameFixture {
 protected:
  GameManager& Trip() { return *GameManager::current; }
  CheckoutController& Belt() { return *CheckoutController::curren; }
  // An item counts as waiting in the basket while its hit area is enabled. A missing collider
  // gives false, so this can be asked of any item.
  bool Touchable(engine::GameObject* item) {
    auto* hit = item->GetComponent<engine::Collider2D>();
    return hit && hit->enabled();
  }
  void TapWorld(engine::Vec3 at) {
    engine::Camera* cam = engine::Camera::main();
    const engine::Vec3 s = cam->WorldToScreenPoint(at);
    // Turns the world point into a scripted tap, so the press goes through the real input path and
    // may be ignored there. The player is a member because it has to live on through the frames
    // that follow.
    tapper_ = std::make_unique<engine::InputScriptPlayer>(
        engine::InputScript::Parse("tap " + std::to_string(s.x) + " " + std::to_string(s.y)));
    Frames(3);
  }

 private:
  std::unique_ptr<engine::InputScriptPlayer> tapper_;
};

}  // namespace

TEST_F(Checkout, ThreeItemsAddUpAndTheSceneLeavesWhenTheThirdLeavesTheBelt) {
  StartIn(Scenes::checkout);
  Seconds(1.6f);
  ASSERT_EQ(Trip().itemsBuy.size(), 3u);
  EXPECT_EQ(Belt().itemsCount, 3);
  // Items go 1.6 s apart, just over the 1.5 s during which the belt takes no new one.
  for (auto& item : Trip().itemsBuy) {
    Belt().PutItemInLine(item->transform());
    Seconds(1.6f);
  }
  // The third is scanned 0.5 + 5 s after it was sent, and leaves 1 s later.
  Seconds(0.5f + 5.0f - 1.6f + 0.2f);
  // This is 5.7 s after the third item was sent: scanned at 5.5 s but not gone until 6.5 s. Three
  // items at 5 to 14 each give a total of 15 to 42.
  EXPECT_GE(Belt().price, 15);
  EXPECT_LE(Belt().price, 42);
  EXPECT_EQ(Belt().itemsCount, 1);
  // The total is not passed on at the last scan but when the last item leaves the belt. One second
  // later, at 6.7 s, it must have arrived.
  EXPECT_EQ(Trip().currentPriceToPay, 0);
  Seconds(1.0f);
  EXPECT_EQ(Trip().currentPriceToPay, Belt().price);
  Seconds(1.7f);
  EXPECT_EQ(SceneName(), "paytime");
}

TEST_F(Checkout, TapsAreIgnoredForOneAndAHalfSecondsAfterAnItemIsSent) {
  StartIn(Scenes::checkout);
  Seconds(1.6f);
  // On an item still in the basket.
  auto next = [&] {
    // Takes the first item that can still be touched and aims at its collider's centre, which may
    // differ from the item's position. With none left it gives the origin.
    for (auto& item : Trip().itemsBuy)
      if (Touchable(item.get())) {
        const engine::Vec2 c = item->GetComponent<engine::Collider2D>()->worldCenter();
        return engine::Vec3{c.x, c.y, 0};
      }
    return engine::Vec3{};
  };
  TapWorld(next());
  ASSERT_TRUE(Belt().animatingToLine);
  int left = 0;
  for (auto& item : Trip().itemsBuy) left += Touchable(item.get()) ? 1 : 0;
  EXPECT_EQ(left, 2);

  // With the three frames of the first tap, this second tap comes about 1.25 s after the item was
  // sent, still inside the 1.5 s. The third comes at about 1.7 s, when the belt is free again.
  Seconds(1.2f);
  TapWorld(next());
  left = 0;
  for (auto& item : Trip().itemsBuy) left += Touchable(item.get()) ? 1 : 0;
  EXPECT_EQ(left, 2) << "a tap during the put-on-belt time was taken";

  Seconds(0.4f);
  EXPECT_FALSE(Belt().animatingToLine);
  TapWorld(next());
  left = 0;
  for (auto& item : Trip().itemsBuy) left += Touchable(item.get()) ? 1 : 0;
  EXPECT_EQ(left, 1);
}

TEST_F(Checkout, EveryItemInTheBasketCanBeTappedOnItsOwn) {
  // Art of very different sizes, as the stands hand it over.
  const char* art[] = {"list_fruits", "coin_1", "stand_toys", "list_toys", "cashier", "list_bakery", "note_10"};
  for (int count : {1, 3, 7}) {
    SCOPED_TRACE(count);
    BuildPersistentRoot();
    GameManager& gm = Trip();
    // Items last from one scene to the next, so those of the previous count are destroyed at once.
    // Otherwise they would still be around when hit areas are searched.
    for (auto& old : gm.itemsBuy)
      if (old) engine::Object::DestroyImmediate(old.get());
    gm.itemsBuy.clear();
    for (int i = 0; i < count; ++i) {
      engine::GameObject* item = kit::MakeSprite(art[i], art[i], {0, 0, 0}, "Items")->gameObject();
      // Goes through the real hand-over, which gives the item its hit area and checkout component,
      // then moves it to itemsBuy by hand as if the player had returned from the stand.
      gm.AddItemToCheckOut(item, Stands::toys);
      gm.itemsBuy.push_back(gm.newItemsPurchased.back());
      gm.newItemsPurchased.clear();
    }
    StartIn(Scenes::checkout);
    Seconds(1.6f);
    const engine::Rect screen = engine::Camera::main()->worldRect();
    for (auto& item : gm.itemsBuy) {
      SCOPED_TRACE(item->name());
      auto* hit = item->GetComponent<engine::Collider2D>();
      const engine::Rect b = hit->bounds();
      // A child's fingertip: 1.2 world units, about 10 mm on a phone.
      EXPECT_GE(b.width, 1.2f - 1e-3f);
      const engine::Vec2 c = hit->worldCenter();
      EXPECT_TRUE(screen.Contains(c));
      // Its middle reaches it and nothing else.
      const auto under = engine::Collider2D::AllAt(c);
      // Other colliders may lie under the point, but just one may belong to an item. The next
      // check adds that this item is on top, so it gets the tap.
      EXPECT_EQ(std::count_if(under.begin(), under.end(),
                              [](engine::Collider2D* h) { return h->gameObject()->GetComponent<CheckoutItem>() != nullptr; }),
                1);
      EXPECT_EQ(engine::Collider2D::TopAt(c), hit);
    }
    // No two hit areas overlap.
    for (std::size_t i = 0; i < gm.itemsBuy.size(); ++i)
      for (std::size_t j = i + 1; j < gm.itemsBuy.size(); ++j) {
        const auto* a = gm.itemsBuy[i]->GetComponent<engine::CircleCollider2D>();
        const auto* b = gm.itemsBuy[j]->GetComponent<engine::CircleCollider2D>();
        // Half of each width is a circle's radius. Circles 1.2 and 1.6 wide need their centres 1.4
        // apart, and the small allowance lets them touch.
        const float reach = a->bounds().width / 2 + b->bounds().width / 2;
        EXPECT_GE(engine::Vec2::Distance(a->worldCenter(), b->worldCenter()), reach - 1e-3f) << i << " and " << j;
      }
  }
}

TEST_F(Checkout, AnItemDraggedOffScreenStaysInside) {
  StartIn(Scenes::checkout);
  Seconds(1.6f);
  auto* item = Trip().itemsBuy.front()->GetComponent<CheckoutItem>();
  const engine::Rect screen = engine::Camera::main()->worldRect();
  // Far out along x, along y and then along both, so each axis must be held inside by itself as
  // well as together.
  const engine::Vec2 far[] = {{-400, 300}, {5000, 300}, {600, -900}, {600, 4000}, {-100, -100}};
  for (engine::Vec2 p : far) {
    engine::PointerEventData e;
    e.position = p;
    item->OnDrag(e);
    const engine::Vec3 at = item->transform()->position();
    EXPECT_GE(at.x, screen.x - 1e-3f);
    EXPECT_LE(at.x, screen.x + screen.width + 1e-3f);
    EXPECT_GE(at.y, screen.y - 1e-3f);
    EXPECT_LE(at.y, screen.y + screen.height + 1e-3f);
    EXPECT_EQ(at.z, 0);
  }
  // Dropped anywhere, it goes on the belt.
  item->OnEndDrag(engine::PointerEventData{});
  EXPECT_TRUE(Belt().animatingToLine);
  EXPECT_FALSE(Touchable(item->gameObject()));
}

TEST_F(Checkout, AnEmptyCartGoesOnToThePaymentWithNothingToPay) {
  BuildPersistentRoot();
  // A leftover amount from an earlier trip, which must be set back to 0 even though no item is
  // scanned.
  Trip().currentPriceToPay = 99;
  // Loads the scene directly, because StartIn brings three items into the checkout in the tests
  // above and this cart must stay empty.
  engine::SceneManager::LoadScene(static_cast<int>(Scenes::checkout));
  Frames(2);
  Seconds(1.7f);
  EXPECT_EQ(SceneName(), "paytime");
  EXPECT_EQ(Trip().currentPriceToPay, 0);
}

TEST_F(Checkout, HandingOverStripsTheStandAndKeepsOrAddsADisabledHitArea) {
  struct Case {
    const char* name;
    bool ownBox;
  } cases[] = {{"with its own box", true}, {"without a hit area", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    StartIn(Scenes::menu);
    GameManager& gm = Trip();
    gm.newItemsPurchased.clear();
    engine::GameObject* item = engine::GameObject::Create("toy");
    if (k.ownBox) item->AddComponent<engine::BoxCollider2D>();
    item->AddComponent<StandBehaviour>();
    // The same behaviour on an inactive child: the clean-up has to reach switched-off parts too,
    // and the search below includes them for that reason.
    engine::GameObject* hidden = engine::GameObject::Create("part", item->transform());
    hidden->AddComponent<StandBehaviour>();
    hidden->SetActive(false);

    gm.AddItemToCheckOut(item, Stands::toys);
    Frames(1);
    // Tells later whether the item still exists, which the raw pointer could not.
    engine::Ref<engine::GameObject> kept = item;
    EXPECT_TRUE(item->GetComponentsInChildren<IRemovableComponent>(true).empty());
    EXPECT_NE(item->GetComponent<CheckoutItem>(), nullptr);
    auto colliders = item->GetComponents<engine::Collider2D>();
    ASSERT_EQ(colliders.size(), 1u);
    // A box means the item's own collider was kept, and another type means one was added. Either
    // way there is exactly one, and it stays disabled so the item can't be touched yet.
    EXPECT_EQ(dynamic_cast<engine::BoxCollider2D*>(colliders[0]) != nullptr, k.ownBox);
    EXPECT_FALSE(colliders[0]->enabled());
    EXPECT_EQ(gm.lastStandPurchased, Stands::toys);
    ASSERT_EQ(gm.newItemsPurchased.size(), 1u);
    EXPECT_EQ(gm.newItemsPurchased[0].get(), item);

    // Moves to another scene, since an item that belonged to the old one would be destroyed with
    // it.
    engine::SceneManager::LoadScene(static_cast<int>(Scenes::characters));
    Frames(2);
    EXPECT_TRUE(kept) << "the bought item did not survive the load";
  }
}
