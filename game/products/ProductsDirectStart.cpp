// A run that starts in the aisle has not drawn a list yet: it gets one that
// names the aisle and two other stands, so leaving the aisle goes on with a
// trip that can be finished.
#include <algorithm>

#include "engine/core/Random.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/supermarket/ShoppingList.hpp"

namespace Supermarket_Game {

void PrepareProductsStart() {
  GameManager* gm = GameManager::current.get();
  if (!gm || !gm->currentShoppingList.Empty()) return;
  std::vector<const SO_ShoppingListItem*> others;
  const SO_ShoppingListItem* aisle = nullptr;
  for (const SO_ShoppingListItem* entry : ShoppingList::LoadCandidates()) {
    if (entry->stand == Stands::products && !aisle) {
      aisle = entry;
    } else if (entry->stand != Stands::products) {
      others.push_back(entry);
    }
  }
  if (!aisle) return;
  gm->currentShoppingList[aisle] = false;
  for (int i = 0; i < 2 && !others.empty(); ++i) {
    const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())));
    gm->currentShoppingList[others[at]] = false;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

}  // namespace Supermarket_Game
