/*
 * Tries the placeholder stand in a scene registered just for the test. Buy() turns a pending entry
 * for the scene's stand into one purchase, ticks it, celebrates and returns to the supermarket;
 * without such an entry it buys nothing. The trip on GameManager is filled in before the scene
 * loads.
 */
#include <gtest/gtest.h>

#include "MarketFixture.hpp"
#include "game/celebration/Celebration.hpp"
#include "game/supermarket/PlaceholderStand.hpp"
#include "game/supermarket/ShoppingList.hpp"

using namespace Supermarket_Game;

namespace {
class PlaceholderStand : public test::MarketFixture {
 protected:
  // Every stand of the build has its own game now, so the placeholder is
  // tried in a scene of its own, standing in for `scene`.
  void EnterStand(Scenes scene, const std::function<void(GameManager&)>& prepare) {
    // Comes before prepare, which dereferences GameManager::current.
    PrepareDirectStart(scene);
    prepare(*GameManager::current);
    const std::string name = "coming_soon_" + std::string(Supermarket_Game::SceneName(scene));
    // Cases that share a scene share its name, so it joins the build once and is only loaded again
    // afterwards.
    if (engine::SceneManager::BuildIndexOf(name) < 0)
      engine::SceneManager::AddToBuild(name, [scene](engine::Scene&) { BuildComingSoonScene(scene, "stand_products"); });
    engine::SceneManager::LoadScene(name);
    Frames(2);
  }
};
}  // namespace

TEST_F(PlaceholderStand, TheTickBuysWhatTheListAsksAndGoesBackWithACelebration) {
  EnterStand(Scenes::products, [&](GameManager& gm) { gm.currentShoppingList[Entry(Stands::products)] = false; });
  ASSERT_NE(engine::GameObject::Find("Buy"), nullptr);
  engine::FindObjectOfType<PlaceholderStandController>()->Buy();
  GameManager& gm = *GameManager::current;
  EXPECT_EQ(gm.newItemsPurchased.size(), 1u);
  EXPECT_EQ(gm.lastStandPurchased, Stands::products);
  EXPECT_TRUE(*gm.currentShoppingList.Find(Entry(Stands::products)));
  Seconds(1.6f);
  EXPECT_NE(engine::FindObjectOfType<Celebration>(), nullptr);
  Seconds(4.2f);
  EXPECT_EQ(SceneName(), "supermarket");
  // The supermarket moves purchases from newItemsPurchased to itemsBuy, so only the sum is fixed:
  // 1 + 0 before the move, 0 + 1 after it.
  ASSERT_EQ(gm.newItemsPurchased.size() + gm.itemsBuy.size(), 1u);
}

TEST_F(PlaceholderStand, NothingToBuyWhereTheListAsksNothing) {
  struct Case {
    Scenes scene;
    Stands stand;
    bool listed;
    bool done;
  } cases[] = {{Scenes::products, Stands::products, false, false},
               {Scenes::products, Stands::products, true, true},
               {Scenes::products, Stands::toys, true, false}};  // the list wants another stand
  for (const auto& c : cases) {
    EnterStand(c.scene, [&](GameManager& gm) {
      gm.currentShoppingList.Clear();
      if (c.listed) gm.currentShoppingList[Entry(c.stand)] = c.done;
    });
    EXPECT_EQ(engine::GameObject::Find("Buy"), nullptr) << static_cast<int>(c.scene);
    // Called directly although there is no button, so Buy() itself has to refuse.
    engine::FindObjectOfType<PlaceholderStandController>()->Buy();
    EXPECT_TRUE(GameManager::current->newItemsPurchased.empty());
  }
}
