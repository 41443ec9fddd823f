/*
 * Starts the fruit, weighing and toy scenes directly, with no trip played before them, and checks
 * that the game supplies what is missing: a list of three with the stand's own entry still open
 * and, for the weighing, picked fruits. The cases share one game manager, so its list and picks
 * are emptied before each start.
 */
#include <gtest/gtest.h>

#include "fruits/StandFixture.hpp"
#include "game/framework/GameManager.hpp"
#include "game/fruits/FruitPickingController.hpp"
#include "game/fruits/FruitsWeightController.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "game/toys/ToysPickingController.hpp"

using namespace Supermarket_Game;

namespace {
class StandDirectStart : public test::StandFixture {};
}  // namespace

TEST_F(StandDirectStart, EachStandStartsOnItsOwnWithAListThatHoldsIt) {
  struct Case {
    Scenes scene;
    Stands stand;
  } cases[] = {{Scenes::fruits, Stands::fruits}, {Scenes::fruits_weight, Stands::fruits}, {Scenes::toys, Stands::toys}};
  for (const auto& k : cases) {
    // Qualified because the fixture has a member called SceneName that would hide this function.
    SCOPED_TRACE(std::string(Supermarket_Game::SceneName(k.scene)));
    // The manager may not exist yet before the first start.
    if (GameManager::current) {  // a fresh trip for every case
      GameManager::current->currentShoppingList.Clear();
      GameManager::current->fruitsPicked.Clear();
    }
    Enter(k.scene);
    GameManager& gm = *GameManager::current;
    EXPECT_EQ(gm.currentShoppingList.Count(), 3u);
    const SO_ShoppingListItem* entry = ShoppingList::EntryOf(gm.currentShoppingList, k.stand);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(*gm.currentShoppingList.Find(entry));
    switch (k.scene) {
      case Scenes::fruits: EXPECT_EQ(FruitPickingController::current->_fruitListitem.size(), 3u); break;
      case Scenes::fruits_weight:
        EXPECT_GE(gm.fruitsPicked.Count(), 1u);
        EXPECT_NE(FruitsWeightController::current->BagKind(), nullptr) << "a bag is on the scale";
        break;
      default: EXPECT_EQ(ToysPickingController::current->_toyListitem.size(), 3u); break;
    }
  }
}
