/*
 * Follows a visit to the product aisle from the filled shelves to its exits: which records the
 * shelves show, how a tapped product is bought or sent back, how long the camera travels, and how
 * the visit ends or starts over. A tap marks the list at once, but the purchase counts when the
 * product lands, so checks on purchases wait for the flight. The tests read what is left to pick
 * from the scene's controller and what was bought from the GameManager, which carries over between
 * scenes. Loops enter the scene afresh for each case, so scene pointers must not be kept from one
 * case to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/input/Collider2D.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Slider.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/products/EndPopUp.hpp"
#include "game/products/ProductItemList.hpp"
#include "game/products/Progress.hpp"
#include "products/AisleFixture.hpp"

using namespace Supermarket_Game;

namespace {

class ProductAisle : public test::AisleFixture {
 protected:
  // Matches by the record's address, not its contents, and gives null when no line shows that
  // record.
  ProductItemList* LineOf(const ProductData* record) {
    for (auto* line : Aisle().TR_fruitListPanel->gameObject()->GetComponentsInChildren<ProductItemList>())
      if (line->_productData.get() == record) return line;
    return nullptr;
  }
  // Picks every listed product but the last straight into the cart's
  // bookkeeping, leaving one to be tapped.
  ProductRecord LeaveOneToPick() {
    // A copy, so the indexes hold while ProductInCart shortens the controller's own list. Of four
    // records the loop takes 0 to 2 and returns the last. The list must not be empty, because
    // back() needs an element. No object enters the purchases this way, so a later tap yields
    // exactly one.
    auto records = Aisle().ProductRemainToPick();
    for (std::size_t i = 0; i + 1 < records.size(); ++i) Aisle().ProductInCart(records[i].get());
    return records.back();
  }
};

}  // namespace

TEST_F(ProductAisle, ShelfProductsOfAListedKindAreCopiesOfItsRecord) {
  Enter();
  ASSERT_EQ(Aisle().ProductRemainToPick().size(), 4u);
  // Maps each listed kind to the address of its record, so the comparison below demands the very
  // same record and not merely an equal one.
  std::map<const SO_ColorableSprites*, const ProductData*> listedKind;
  for (const auto& r : Aisle().ProductRemainToPick()) listedKind[r->ColorableSprites] = r.get();
  int listedCopies = 0;
  for (Product* p : ShelfProducts()) {
    auto it = listedKind.find(p->Data()->ColorableSprites);
    if (it == listedKind.end()) continue;
    EXPECT_EQ(p->Data(), it->second) << "a listed kind on the shelf without the list's record";
    ++listedCopies;
  }
  // Without this the loop above would pass even if no listed product had reached a shelf.
  EXPECT_GT(listedCopies, 0);
  // Every copy of a spot shows one record, in the group of its size.
  for (Product* p : ShelfProducts()) {
    // Two levels up from a product is the group for one size, whose children each may hold one
    // copy.
    engine::Transform* group = p->transform()->parent()->parent();
    EXPECT_EQ(group->name(), p->Data()->ColorableSprites->size == fruitSize::small ? "Small" : "Other");
    for (int i = 0; i < group->childCount(); ++i) {
      if (auto* sibling = group->GetChild(i)->gameObject()->GetComponentInChildren<Product>()) {
        EXPECT_EQ(sibling->Data(), p->Data());
      }
    }
  }
}

TEST_F(ProductAisle, TwoCopiesTappedQuicklyTheFirstToLandIsBoughtTheSecondGoesBack) {
  Enter();
  Product* first = nullptr;
  Product* second = nullptr;
  for (auto& [record, copies] : ListedCopies())
    if (copies.size() >= 2) {
      first = copies[0];
      second = copies[1];
      break;
    }
  ASSERT_TRUE(first && second) << "no listed product with two copies on the shelves";
  const ProductData* record = first->Data();
  // Kept before the taps, as the place the second copy must return to.
  const engine::Vec3 home = second->initPosition;
  // The objects are tracked apart from their Product components, because the bought one loses its
  // component on landing and `first` must not be used after that.
  engine::Ref<engine::GameObject> firstObject = first->gameObject();
  engine::Ref<engine::GameObject> secondObject = second->gameObject();
  engine::LogCapture log;
  Tap(first);
  // Two frames are far shorter than a flight, so both copies are in the air together and the
  // second lands on a list that no longer wants it.
  Frames(2);
  Tap(second);
  // The tick shows at the tap, before anything lands.
  ASSERT_NE(LineOf(record), nullptr);
  EXPECT_TRUE(LineOf(record)->check->activeSelf());
  Seconds(1.2f);
  EXPECT_EQ(Aisle().ProductRemainToPick().size(), 3u);
  EXPECT_FALSE(Aisle().CheckProductInList(record));
  ASSERT_EQ(Trip().newItemsPurchased.size(), 1u);
  EXPECT_EQ(Trip().newItemsPurchased[0].get(), firstObject.get());
  int accepted = 0, returned = 0;
  // The cart logs one verdict per landing, so one of each shows that neither copy was judged
  // twice.
  for (const auto& line : log.lines) {
    accepted += line.text == "Cart currentProduct is in productList" ? 1 : 0;
    returned += line.text == "Cart currentProduct is NOT in productList" ? 1 : 0;
  }
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(returned, 1);
  // Back on its shelf spot, ready to be tapped again.
  auto* back = secondObject->GetComponent<Product>();
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(secondObject->transform()->position().x, home.x, 1e-3f);
  EXPECT_NEAR(secondObject->transform()->position().y, home.y, 1e-3f);
  EXPECT_TRUE(secondObject->GetComponent<engine::Collider2D>()->enabled());
  // The bought one has lost its shelf behaviour.
  EXPECT_EQ(firstObject->GetComponent<Product>(), nullptr);
}

TEST_F(ProductAisle, TheAisleLastsTenSecondsOverThePaceDividedByTheSpeed) {
  struct Case {
    const char* name;
    int presses;        // of the speed button: 1, 2, 3, 1, ...
    float pressAt;      // seconds into the travel
    float seconds;      // until the camera stops
  };
  // The whole way takes 20 seconds at speed 1, so 20 / 2 = 10 at speed 2 and 20 / 3 at speed 3. In
  // the last case 10 seconds at speed 1 cover half the way, and the other half takes 10 / 2 = 5,
  // which makes 15. The first press leaves the speed at 1, so two presses are needed for speed 2.
  const Case cases[] = {
      {"speed 1", 0, 0, 20},
      {"speed 2", 2, 0, 10},
      {"speed 3", 3, 0, 20.0f / 3},
      {"speed 3 and round to 1 again", 4, 0, 20},
      {"speed 2 from halfway", 2, 10, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settling would use up 1.6 seconds of the travel being measured.
    Enter(false);
    // The travel starts with the scene, from the aisle's start at x 0.
    const float startX = 0;
    Seconds(c.pressAt);
    auto* progress = engine::FindObjectOfType<Progress>();
    ASSERT_NE(progress, nullptr);
    for (int i = 0; i < c.presses; ++i) progress->SpeedUp();
    // Stops 0.1 seconds before the expected end, and the next wait goes 0.1 past it. At speed 2
    // the camera must still move at 9.9 seconds and stand still at 10.1.
    Seconds(c.seconds - c.pressAt - 0.1f);
    EXPECT_TRUE(Aisle().cameraMoveTween.IsActive());
    EXPECT_FALSE(Aisle().EndPopUp->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(Aisle().cameraMoveTween.IsActive());
    EXPECT_NEAR(Aisle().camera->position().x - startX, Aisle().LevelLength, 1e-3f);
    // Nothing was picked: the end pop-up asks what now.
    EXPECT_TRUE(Aisle().EndPopUp->activeSelf());
    EXPECT_FLOAT_EQ(progress->progressBar->value(), 1.0f);
  }
}

TEST_F(ProductAisle, TheLastProductLeavesAtOnceWithoutCelebrationHelpLeavesWithOne) {
  struct Case {
    const char* name;
    bool help;
    float toSupermarket;  // seconds after leaving begins
  };
  // Help adds a 4 second celebration before the same 1.5 second exit.
  const Case cases[] = {{"fourth product in the cart", false, 1.5f}, {"help", true, 1.5f + 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter();
    const ProductRecord last = LeaveOneToPick();
    EXPECT_EQ(SceneName(), "products");
    if (c.help) {
      Aisle().Help();
    } else {
      // Each call builds a new map, but the product pointers in it belong to the scene and stay
      // good after the map is gone. A record without a copy gives null and stops the test.
      Product* copy = ListedCopies()[last.get()].empty() ? nullptr : ListedCopies()[last.get()].front();
      ASSERT_NE(copy, nullptr);
      Tap(copy);
      // Leaving begins when the product lands, so this wait must end close to the landing for the
      // timing window below to hold.
      Seconds(0.55f);
      ASSERT_EQ(Trip().newItemsPurchased.size(), 1u);
    }
    EXPECT_TRUE(AisleDone());
    EXPECT_EQ(Aisle()._celebration, c.help);
    // The camera is still rolling: leaving does not wait for the aisle's end.
    EXPECT_TRUE(Aisle().cameraMoveTween.IsActive());
    // Brackets the scene change by 0.2 seconds on either side: between 1.3 and 1.7 for the cart,
    // between 5.3 and 5.7 for help.
    Seconds(c.toSupermarket - 0.2f);
    EXPECT_EQ(SceneName(), "products");
    Seconds(0.4f);
    EXPECT_EQ(SceneName(), "supermarket");
  }
}

TEST_F(ProductAisle, TryAgainDropsExactlyThisVisitsPurchasesAndDrawsAFreshList) {
  Enter();
  // Bought earlier at another stand and already in the cart.
  engine::GameObject* earlier = engine::GameObject::Create("Earlier");
  Trip().AddItemToCheckOut(earlier, Stands::toys);
  // Moving the item from the new purchases to the cart makes it an earlier visit's, which trying
  // again must leave alone.
  Trip().itemsBuy.insert(Trip().itemsBuy.end(), Trip().newItemsPurchased.begin(), Trip().newItemsPurchased.end());
  Trip().newItemsPurchased.clear();

  auto copies = ListedCopies();
  ASSERT_GE(copies.size(), 2u);
  auto it = copies.begin();
  Product* bought = it->second.front();
  Product* late = (++it)->second.front();
  Tap(bought);
  Seconds(0.6f);
  ASSERT_EQ(Trip().newItemsPurchased.size(), 1u);
  // This reference turns false once its object is destroyed, which is how the check after the
  // retry sees that the purchase is gone.
  engine::Ref<engine::GameObject> boughtObject = Trip().newItemsPurchased[0];
  const std::vector<ProductRecord> oldList = Aisle().ProductRemainToPick();

  // One more is in the air when the child tries again: it is not bought.
  Tap(late);
  Aisle().TryAgain();
  Frames(1);
  EXPECT_FALSE(boughtObject);
  // Long enough for the late product's flight to have ended, so an empty list means it was refused
  // and not merely still on its way.
  Seconds(0.6f);
  EXPECT_TRUE(Trip().newItemsPurchased.empty());
  ASSERT_EQ(Trip().itemsBuy.size(), 1u);
  EXPECT_EQ(Trip().itemsBuy[0].get(), earlier);

  Seconds(1.2f);
  ASSERT_EQ(SceneName(), "products");
  Frames(2);
  ASSERT_EQ(Aisle().ProductRemainToPick().size(), 4u);
  // Records are compared by address: a kind may come up again, but not as one of the old records.
  for (const auto& fresh : Aisle().ProductRemainToPick())
    for (const auto& old : oldList) EXPECT_NE(fresh.get(), old.get());
  EXPECT_FALSE(AisleDone());
  EXPECT_TRUE(Trip().itemsBuy[0]);
}

TEST_F(ProductAisle, TheEndPopUpShowsTheMissingFirstThenTicksUpToFour) {
  struct Case {
    std::size_t missing;
    std::vector<bool> ticked;
  };
  // With 2 missing, the first two lines carry those records unticked and the last two are ticked
  // without a record. The other cases are the extremes, nothing missing and nothing picked.
  const Case cases[] = {{2, {false, false, true, true}}, {0, {true, true, true, true}}, {4, {false, false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    Enter();
    // Set before the pop-up is activated, so that it can choose this character's picture when it
    // opens.
    Trip().currentCharacter = Characters::vire;
    // Taken by reference on purpose: the resize has to shorten the controller's own list, which
    // the pop-up shows. The list holds four, so the sizes used here only cut it or leave it as it
    // is.
    auto& remaining = Aisle().ProductRemainToPick();
    remaining.resize(c.missing);
    const std::vector<ProductRecord> missing = remaining;
    Aisle().EndPopUp->SetActive(true);
    Frames(1);
    auto* pop = Aisle().EndPopUp->GetComponent<EndPopUp>();
    ASSERT_EQ(pop->itemList->childCount(), static_cast<int>(c.ticked.size()));
    for (int i = 0; i < pop->itemList->childCount(); ++i) {
      auto* line = pop->itemList->GetChild(i)->gameObject()->GetComponent<ProductItemList>();
      EXPECT_EQ(line->check->activeSelf(), c.ticked[static_cast<std::size_t>(i)]) << "line " << i;
      EXPECT_EQ(line->_productData.get(), static_cast<std::size_t>(i) < missing.size() ? missing[static_cast<std::size_t>(i)].get() : nullptr);
    }
    EXPECT_TRUE(pop->vireImage->activeSelf());
    EXPECT_FALSE(pop->dizazImage->activeSelf());
    EXPECT_FALSE(pop->lylaImage->activeSelf());
    EXPECT_FALSE(pop->ziviImage->activeSelf());
  }
}

// The cart pusher is the supermarket's walker: built without its rig, the
// skeleton had no clips and warned on every scene start.
TEST_F(ProductAisle, TheWalkerPushesTheCartWithItsOwnClips) {
  // Capturing starts before the scene does, since the warning would come while it is being built.
  engine::LogCapture log;
  Enter();
  EXPECT_FALSE(log.Contains("no animation")) << "the aisle's walker lacks its clips";
}
