// A run that starts in the bakery gets a shopping list that holds it, so the
// sorted bag marks an entry done as on a trip.
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/supermarket/ShoppingList.hpp"

namespace Supermarket_Game {

void PrepareBakeryDirectStart() {
  GameManager* gm = GameManager::current.get();
  if (!gm || ShoppingList::EntryOf(gm->currentShoppingList, Stands::bakery)) return;
  const auto candidates = ShoppingList::LoadCandidates();
  const SO_ShoppingListItem* bakery = nullptr;
  for (const auto* entry : candidates)
    if (entry && entry->stand == Stands::bakery) bakery = entry;
  if (!bakery) return;
  ShoppingList::New(gm->currentShoppingList, candidates, 3);
  if (ShoppingList::EntryOf(gm->currentShoppingList, Stands::bakery)) return;
  // Drop the last entry for the bakery, keeping the list's length.
  ShoppingListEntries list;
  std::size_t kept = 0;
  for (const auto& [entry, done] : gm->currentShoppingList)
    if (++kept < gm->currentShoppingList.Count()) list[entry] = done;
  list[bakery] = false;
  gm->currentShoppingList = list;
}

}  // namespace Supermarket_Game
