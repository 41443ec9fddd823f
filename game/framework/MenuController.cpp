/*
 * Runs the base opening first, then clears what the persistent GameManager still holds from the
 * last trip.
 */
#include "game/framework/MenuController.hpp"

#include "game/ads/AdsManager.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/GameManager.hpp"

namespace Supermarket_Game {

void MenuController::Start() {
  SceneController::Start();
  GameManager* gm = GameManager::current.get();
  if (gm) {
    gm->currentShoppingList.Clear();
    // SceneTransition puts bought items under the persistent root, so a scene load does not remove
    // them. They are destroyed here, before the clear below drops the references.
    for (auto& item : gm->itemsBuy)
      if (item) engine::Object::Destroy(item.get());
  }
  Zelquin::AdsManager::DestroyBanner();
  if (gm) gm->itemsBuy.clear();
  if (AudioManager::current) AudioManager::current->PlayMusic(true);
}

}  // namespace Supermarket_Game
