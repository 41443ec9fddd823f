/*
 * Drives a list line for fruit from outside, through the events it listens to. Each matching item
 * announced by fruitInBasket lowers fruitToPick by one and changes the picture shown, until the
 * tick replaces the last one and fruitListItemDone is raised once. The fixture starts the menu
 * scene and builds each line with Init, so items are announced only after that.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprites.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/fruits/FruitImage.hpp"
#include "game/fruits/ItemList.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;

namespace {

class ItemLists : public test::GameFixture {
 protected:
  void SetUp() override {
    StartIn(Scenes::menu);
    apple.sprites = {engine::Sprites::Find("list_fruits"),
                     engine::Sprites::Find("list_fruits_badge#FFE082_B3E5FC_C8E6C9_F8BBD0_D1C4E9")};
    duck.sprites = {engine::Sprites::Find("list_toys")};
  }
  ItemList* Line(int quantity) {
    ItemList* line = BuildItemListLine(kit::MakeCanvas("Stand list"), "Line")->GetComponent<ItemList>();
    line->Init(&apple, quantity);
    return line;
  }
  void Basket(const SO_ColorableSprites* fruit) { EventManager::current->fruitInBasket(fruit); }
  // Asks from the tick downwards and reports the first active object, so "item1" also proves that
  // item2, item3 and the tick are off.
  static const char* Shown(ItemList* line) {
    if (line->check->activeSelf()) return "tick";
    if (line->item3->gameObject()->activeSelf()) return "item3";
    if (line->item2->gameObject()->activeSelf()) return "item2";
    if (line->item1->gameObject()->activeSelf()) return "item1";
    return "nothing";
  }
  SO_ColorableSprites apple, duck;
};

}  // namespace

TEST_F(ItemLists, CountsMatchingItemsDownToTheTick) {
  struct Case {
    int quantity;
    std::vector<const char*> afterEach;  // what shows after each matching item
  } cases[] = {
      {1, {"tick"}},
      {2, {"item1", "tick"}},
      {3, {"item2", "item1", "tick"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.quantity);
    ItemList* line = Line(k.quantity);
    int done = 0;
    // The address of done is the key for removal. The handler captures locals by reference, so it
    // has to be removed before this round ends.
    EventManager::current->fruitListItemDone.Add(&done, [&](ItemList* l) {
      EXPECT_EQ(l, line);
      ++done;
    });
    EXPECT_EQ(line->placeholder->gameObject()->name(), "item" + std::to_string(k.quantity));
    EXPECT_EQ(line->fruitImages.size(), static_cast<std::size_t>(k.quantity));
    for (auto& image : line->fruitImages) EXPECT_EQ(image->_fruitData, &apple);
    Basket(&duck);  // another kind changes nothing
    EXPECT_EQ(line->fruitToPick, k.quantity);
    for (const char* expected : k.afterEach) {
      Basket(&apple);
      EXPECT_STREQ(Shown(line), expected);
    }
    EXPECT_EQ(line->fruitToPick, 0);
    EXPECT_EQ(done, 1);
    Basket(&apple);  // after the tick nothing changes
    EXPECT_EQ(line->fruitToPick, 0);
    EXPECT_EQ(done, 1);
    EventManager::current->fruitListItemDone.Remove(&done);
    // Destroys the line together with the parent it was built under, so it is gone before the next
    // case announces its items.
    engine::Object::DestroyImmediate(line->gameObject()->transform()->parent()->gameObject());
  }
}

TEST_F(ItemLists, EachShownPictureIsDrawnFromTheItem) {
  ItemList* line = Line(3);
  Basket(&apple);
  // Three pictures come from Init and the first apple adds two for item2: 3 + 2 = 5. The old ones
  // stay in the vector, and index 2, the last of the first three, must be switched off.
  ASSERT_EQ(line->fruitImages.size(), 5u);
  // The picture's layers were built under it: the badge copy and the top.
  for (auto& image : line->fruitImages) EXPECT_EQ(image->gameObject()->transform()->childCount(), 2);
  EXPECT_FALSE(line->fruitImages[2]->gameObject()->activeSelf());
}
