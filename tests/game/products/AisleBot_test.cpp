#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/checkout/CheckoutItem.hpp"
#include "products/AisleFixture.hpp"

using namespace Supermarket_Game;

namespace {

class AisleBot : public test::AisleFixture {};

}  // namespace

// The bot plays the aisle the way a child would, wrong taps and all, and
// always gets back to the supermarket with the aisle done and something
// bought, also when it lets the aisle end and tries again or asks for help.
TEST_F(AisleBot, EverySeedLeavesTheAisleDoneWithProductsBought) {
  RegisterBotPlayers();
  int wrongTaps = 0, popUps = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    BuildPersistentRoot();
    Trip().currentShoppingList.Clear();
    Trip().newItemsPurchased.clear();
    Trip().itemsBuy.clear();
    bot::Autoplay bot(seed);
    engine::LogCapture log;
    Enter(false);
    bool popUpShown = false;
    for (int i = 0; i < 90 * 60 && SceneName() != "supermarket"; ++i) {
      Frames(1);
      if (Controller::current && Aisle().EndPopUp && Aisle().EndPopUp->activeSelf()) popUpShown = true;
    }
    popUps += popUpShown ? 1 : 0;
    ASSERT_EQ(SceneName(), "supermarket");
    EXPECT_TRUE(AisleDone());
    // Back in the supermarket the purchases fly into the cart.
    ASSERT_FALSE(Trip().itemsBuy.empty());
    for (auto& item : Trip().itemsBuy) {
      ASSERT_TRUE(item);
      EXPECT_NE(item->GetComponent<CheckoutItem>(), nullptr);
      EXPECT_EQ(item->GetComponent<Product>(), nullptr);
    }
    for (const auto& line : log.lines) wrongTaps += line.text == "Cart currentProduct is NOT in productList" ? 1 : 0;
  }
  EXPECT_GT(wrongTaps, 0);
  EXPECT_GT(popUps, 0);
}
