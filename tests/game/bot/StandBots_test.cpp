/*
 * Lets the automatic player work through the bakery and the cake shop, four seeds each, and checks
 * that it returns to the supermarket with exactly one purchase. All rounds share one test, so what
 * the last round bought is cleared before the next begins.
 */
#include <gtest/gtest.h>

#include "game/bot/Autoplay.hpp"
#include "game/framework/GameManager.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;

namespace {
class StandBots : public test::GameFixture {
 protected:
  StandBots() { RegisterBotPlayers(); }
};
}  // namespace

// The bot, wrong moves and all, finishes a stand started on its own and comes
// back to the supermarket with what it bought.
TEST_F(StandBots, BakeryAndCakeShopEndBackInTheSupermarketWithTheirPurchase) {
  const struct {
    Scenes scene;
    int parts;  // pieces the bought object is made of
  } cases[] = {{Scenes::bakery, 0}, {Scenes::cakes, 3}};
  for (const auto& c : cases) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      engine::SceneManager::LoadScene(static_cast<int>(Scenes::menu));
      Frames(2);
      // Without this, an earlier purchase would still be in the lists and the check for a single
      // item would fail from the second round on.
      if (GameManager* gm = GameManager::current.get()) {
        gm->currentShoppingList.Clear();
        gm->itemsBuy.clear();
        gm->newItemsPurchased.clear();
      }
      bot::Autoplay bot(seed);
      StartIn(c.scene);
      // Waits in steps of a second and stops on arrival, with a limit of 120 s of game time so a
      // stuck bot fails the test.
      for (int s = 0; s < 120 && SceneName() != "supermarket"; ++s) Seconds(1.0f);
      ASSERT_EQ(SceneName(), "supermarket") << Supermarket_Game::SceneName(c.scene) << " seed " << seed;
      Seconds(3.0f);
      GameManager& gm = *GameManager::current;
      ASSERT_EQ(gm.itemsBuy.size(), 1u) << Supermarket_Game::SceneName(c.scene) << " seed " << seed;
      EXPECT_EQ(gm.itemsBuy[0]->transform()->childCount(), c.parts) << Supermarket_Game::SceneName(c.scene) << " seed " << seed;
      if (c.scene == Scenes::bakery) {
        const auto* entry = ShoppingList::EntryOf(gm.currentShoppingList, Stands::bakery);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(*gm.currentShoppingList.Find(entry)) << "seed " << seed;
      }
    }
  }
}
