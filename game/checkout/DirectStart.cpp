// A run that starts at the checkout or the payment has not shopped: it gets a
// cart of a few bought items, handed over the way a stand hands them, so the
// end of the trip can be played on its own.
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"

namespace Supermarket_Game {
namespace {

void FillCart(GameManager& gm, bool alreadyScanned) {
  struct Bought {
    const char* sprite;
    Stands stand;
  };
  const Bought bought[] = {{"list_fruits", Stands::fruits}, {"list_toys", Stands::toys}, {"list_bakery", Stands::bakery}};
  for (const auto& b : bought) {
    engine::GameObject* item = kit::MakeSprite(b.sprite, b.sprite, {0, 0, 0}, "Items")->gameObject();
    gm.AddItemToCheckOut(item, b.stand);
    // What the supermarket does when the items fly into the cart.
    gm.itemsBuy.insert(gm.itemsBuy.end(), gm.newItemsPurchased.begin(), gm.newItemsPurchased.end());
    gm.newItemsPurchased.clear();
    // Past the belt, the items are kept out of sight as the belt leaves them.
    if (alreadyScanned) item->SetActive(false);
  }
  if (alreadyScanned) {
    gm.currentPriceToPay = 0;
    for (std::size_t i = 0; i < std::size(bought); ++i) gm.currentPriceToPay += engine::Random::Range(5, 15);
  }
}

}  // namespace

void PrepareDirectStart(Scenes scene) {
  BuildPersistentRoot();
  if (scene == Scenes::bakery) PrepareBakeryDirectStart();
  PrepareFruitStandStart(scene);
  PrepareToyStandStart(scene);
  if (scene == Scenes::products) PrepareProductsStart();
  GameManager* gm = GameManager::current.get();
  if (!gm || (scene != Scenes::checkout && scene != Scenes::paytime)) return;
  if (!gm->itemsBuy.empty()) return;
  FillCart(*gm, scene == Scenes::paytime);
}

}  // namespace Supermarket_Game
