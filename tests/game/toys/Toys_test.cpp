/*
 * Plays the toy stand from the first frame to the return to the supermarket. The fixture enters
 * the scene, sorts its toys into listed and unlisted by asking the picking controller, then drags
 * or taps them, or raises the hub's pick event directly. Frames are stepped after each action so
 * that flights and falls can finish. Results are read from the toys' colliders and positions, the
 * controller's remaining list and the purchases held by GameManager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Runtime.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "fruits/StandFixture.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/GameManager.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "game/toys/BasketToys.hpp"
#include "game/toys/Toy.hpp"
#include "game/toys/ToysPickingController.hpp"

using namespace Supermarket_Game;

namespace {

using Kind = const SO_ColorableSprites*;

// The accessors dereference what they find without a null check, so they hold only while the toys
// scene that SetUp enters is loaded.
class ToyStand : public test::StandFixture {
 protected:
  void SetUp() override { Enter(Scenes::toys); }
  ToysPickingController& Stand() { return *ToysPickingController::current; }
  BasketToys& Basket() { return *engine::FindObjectOfType<BasketToys>(); }
  // The result is a snapshot of raw pointers. Tests take it once, before the first toy is
  // released, and index into it instead of asking again after a purchase.
  std::vector<Toy*> Toys(bool wanted) {
    std::vector<Toy*> out;
    for (Toy* t : engine::FindObjectsOfType<Toy>())
      if (Stand().CheckToysInList(t->_toyData) == wanted) out.push_back(t);
    return out;
  }
  static bool Touchable(Toy* t) { return t->gameObject()->GetComponent<engine::Collider2D>()->enabled(); }
  // Compares object addresses only, so it still answers for an object that has lost its Toy
  // component.
  bool Bought(engine::GameObject* go) {
    auto& items = GameManager::current->newItemsPurchased;
    return std::any_of(items.begin(), items.end(), [go](const auto& i) { return i.get() == go; });
  }
  // Moves a toy clear of the others, so the finger finds it.
  engine::Vec3 Clear(Toy* t, engine::Vec3 at = {-5.0f, 0.6f, 0}) {
    t->transform()->SetPosition(at);
    return at;
  }
};

}  // namespace

TEST_F(ToyStand, TenDifferentToysAreLaidAndThreeOfThemListed) {
  std::vector<Kind> laid;
  const engine::Vec3 table = Stand().table->position();
  for (Toy* t : engine::FindObjectsOfType<Toy>()) {
    laid.push_back(t->_toyData);
    const engine::Vec3 p = t->transform()->position();
    // The small addition absorbs float rounding for a toy lying right at the 1.5 radius.
    EXPECT_LE(std::hypot(p.x - table.x, p.y - table.y), 1.5f + 1e-4f);
  }
  EXPECT_EQ(laid.size(), 10u);
  // A set folds equal pointers together, so ten entries left means no template was laid twice.
  EXPECT_EQ(std::set<Kind>(laid.begin(), laid.end()).size(), 10u);
  const auto& listed = Stand()._toysRemainToPick;
  EXPECT_EQ(listed.size(), 3u);
  EXPECT_EQ(std::set<Kind>(listed.begin(), listed.end()).size(), 3u);
  for (Kind k : listed) EXPECT_NE(std::find(laid.begin(), laid.end(), k), laid.end());
  EXPECT_EQ(Stand()._toyListitem.size(), 3u);
}

TEST_F(ToyStand, NoListedToyIsBuriedUnderAnUnlistedOne) {
  // Extreme starting values let the first renderer met on either side replace them.
  int lowestListed = 1 << 30, highestOther = -(1 << 30);
  for (Toy* t : engine::FindObjectsOfType<Toy>())
    for (auto& r : t->spriteRenderers) {
      if (Stand().CheckToysInList(t->_toyData)) lowestListed = std::min(lowestListed, r->sortingOrder());
      else highestOther = std::max(highestOther, r->sortingOrder());
    }
  EXPECT_GT(lowestListed, highestOther);
}

TEST_F(ToyStand, AListedToyReleasedAnywhereGoesIntoTheBasket) {
  // Two opposite corners and the middle, so acceptance cannot hinge on where the finger lets go.
  const engine::Vec3 releases[] = {{-6.4f, 3.5f, 0}, {6.4f, -3.5f, 0}, {0, 0, 0}};
  auto wanted = Toys(true);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Toy* toy = wanted[i];
    engine::GameObject* go = toy->gameObject();  // the toy's behaviour goes when it is bought
    DragWorld(Clear(toy), releases[i]);
    // Checked before any further time is stepped: the collider must be off once the release is
    // handled, not only after the flight.
    EXPECT_FALSE(Touchable(toy));
    Seconds(0.6f);
    EXPECT_TRUE(Bought(go));
  }
}

TEST_F(ToyStand, AnUnlistedToyFallsAwayForGoodAndTheListStays) {
  struct Case {
    const char* what;
    bool tap;
  } cases[] = {{"tapped", true}, {"dropped", false}};
  auto unwanted = Toys(false);
  std::size_t n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Toy* toy = unwanted[n++];
    const engine::Vec3 at = Clear(toy, {-5.0f, 1.0f, 0});
    engine::Audio::Device().ClearRecorded();
    if (k.tap) TapWorld(at);
    else DragWorld(at, {-5.0f, 1.5f, 0});
    Seconds(0.6f);
    // The fall is 5 units from where the toy was let go: a tap at 1.0 ends near -4.0, a drop at
    // 1.5 near -3.5.
    EXPECT_NEAR(toy->transform()->position().y, k.tap ? at.y - 5.0f : 1.5f - 5.0f, 0.05f);
    EXPECT_FALSE(Touchable(toy));
    EXPECT_EQ(Stand()._toysRemainToPick.size(), 3u);
    EXPECT_FALSE(Bought(toy->gameObject()));
    for (const auto& clip : OneShots()) EXPECT_TRUE(clip != "correct" && clip != "wrong") << clip;
    // It cannot be taken again.
    Clear(toy, {-5.0f, 1.0f, 0});
    // The toy was just put back under the finger. Had it been picked up, its x would have moved
    // towards 2.
    DragWorld({-5.0f, 1.0f, 0}, {2.0f, 2.0f, 0});
    EXPECT_NEAR(toy->transform()->position().x, -5.0f, 0.01f);
  }
}

TEST_F(ToyStand, ListedToysLandOnSlotsOneTwoZeroAndAreBoughtAsTheyLand) {
  BasketToys& basket = Basket();
  ASSERT_EQ(basket.placeholders.size(), 3u);
  auto wanted = Toys(true);
  const std::size_t slots[] = {1, 2, 0};
  GameManager& gm = *GameManager::current;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* toy = wanted[i]->gameObject();  // its behaviour goes when it is bought
    // Raising the event directly skips the drag, so the flight time is counted from here.
    Hub().fruitPicked(toy->transform());
    // 0.45 s is 27 frames and the next 0.1 s adds 6, so the landing must fall between frames 27
    // and 33.
    Seconds(0.45f);
    EXPECT_FALSE(Bought(toy)) << "not before it lands";
    Seconds(0.1f);
    EXPECT_TRUE(Bought(toy));
    EXPECT_EQ(toy->GetComponent<Toy>(), nullptr);
    EXPECT_EQ(gm.lastStandPurchased, Stands::toys);
    const engine::Vec3 p = toy->transform()->position(), slot = basket.transform()->position() + basket.placeholders[slots[i]]->localPosition();  // the punch moves the slots
    EXPECT_NEAR(p.x, slot.x, 0.01f);
    EXPECT_NEAR(p.y, slot.y, 0.01f);
  }
  EXPECT_TRUE(*gm.currentShoppingList.Find(ShoppingList::EntryOf(gm.currentShoppingList, Stands::toys)));
  // 420 frames leave room for the change of scene. `gm` is read again afterwards, so the manager
  // has to outlive the stand.
  Seconds(7.0f);
  EXPECT_EQ(SceneName(), "supermarket");
  EXPECT_EQ(gm.itemsBuy.size(), 3u) << "the three toys flew into the cart";
}
