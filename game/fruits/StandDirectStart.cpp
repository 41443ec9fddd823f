// A run that starts at the fruit stand gets a list that holds it; one that
// starts at the weighing also gets a few picked fruits, as if the picking
// had just been played.
#include "game/fruits/StandDirectStart.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/resources/Resources.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/fruits/FruitStandDraws.hpp"
#include "game/supermarket/ShoppingList.hpp"

namespace Supermarket_Game {

void EnsureListHolds(GameManager& gm, Stands stand) {
  if (ShoppingList::EntryOf(gm.currentShoppingList, stand)) return;
  const auto candidates = ShoppingList::LoadCandidates();
  std::vector<const SO_ShoppingListItem*> others;
  const SO_ShoppingListItem* own = nullptr;
  for (const auto* c : candidates) {
    if (c->stand == stand) own = c;
    else others.push_back(c);
  }
  if (!own) return;
  gm.currentShoppingList.Clear();
  gm.currentShoppingList[own] = false;
  for (int i = 0; i < 2 && !others.empty(); ++i) {
    const int at = engine::Random::Range(0, static_cast<int>(others.size()));
    gm.currentShoppingList[others[static_cast<std::size_t>(at)]] = false;
    others.erase(others.begin() + at);
  }
}

void PrepareFruitStandStart(Scenes scene) {
  GameManager* gm = GameManager::current.get();
  if (!gm || (scene != Scenes::fruits && scene != Scenes::fruits_weight)) return;
  EnsureListHolds(*gm, Stands::fruits);
  if (scene != Scenes::fruits_weight || !gm->fruitsPicked.Empty()) return;
  auto kinds = engine::Resources::LoadAll<SO_ColorableSprites>("ScriptableObjects/Fruits");
  const int boxes = static_cast<int>(std::min<std::size_t>(kinds.size(), 6));
  for (const FruitListLine& line : DrawFruitStand(boxes, kinds).lines) gm->fruitsPicked[line.kind] = line.quantity;
}

}  // namespace Supermarket_Game
