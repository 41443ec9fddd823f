/*
 * Shows one shopping list entry and shakes it when a wrong stand is pressed. Init copies the
 * picture and reads the done flag once; after that the tick object itself records whether the line
 * is done, and ShaceScale reads it from there.
 */
#include "game/supermarket/ShoppingListItem.hpp"

#include "engine/tween/Tween.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/supermarket/ShoppingList.hpp"

namespace Supermarket_Game {

void ShoppingListItem::OnEnable() {
  if (EventManager::current) EventManager::current->wrongStandPressed.Add<&ShoppingListItem::ShaceScale>(this);
}

void ShoppingListItem::OnDisable() {
  if (EventManager::current) EventManager::current->wrongStandPressed.Remove<&ShoppingListItem::ShaceScale>(this);
}

void ShoppingListItem::Init(const SO_ShoppingListItem* itemmData) {
  if (!itemmData) return;
  _itemData.ColorableSprites = itemmData->sprites;
  if (ColorObject && itemmData->sprites) ColorObject->Inicialization(itemmData->sprites, -1);
  // Only ever switches the tick on, so an open entry, or one not in the list, keeps the tick state
  // the line was created with.
  if (check && GameManager::current)
    if (const bool* done = GameManager::current->currentShoppingList.Find(itemmData); done && *done)
      check->SetActive(true);
}

// The pressed stand is ignored: every enabled line without a visible tick shakes, whichever stand
// it was.
void ShoppingListItem::ShaceScale(Stands) {
  if (check && check->activeSelf()) return;
  // Finish any shake still running, so repeated presses never grow the line.
  engine::Tween::Kill(transform(), true);
  engine::Tween::PunchScale(transform(), {0.2f, 0.2f, 0.2f}, 0.4f, 10, 1);
}

}  // namespace Supermarket_Game
