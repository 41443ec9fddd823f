#include "game/framework/GameManager.hpp"

#include "engine/core/Scene.hpp"
#include "engine/input/Collider2D.hpp"
#include "game/checkout/CheckoutItem.hpp"
#include "game/framework/IRemovableComponent.hpp"

namespace Supermarket_Game {

void GameManager::Awake() {
  if (current) return;  // a second instance stays idle
  current = this;
}

void GameManager::AddFruitToBasket(const SO_ColorableSprites* fruit_data) { fruitsPicked[fruit_data] += 1; }

}  // namespace Supermarket_Game

namespace Supermarket_Game {

void GameManager::AddItemToCheckOut(engine::GameObject* itemToCheckOut, Stands stand) {
  if (!itemToCheckOut) return;
  lastStandPurchased = stand;
  // The stand's own behaviours go, on inactive children too.
  for (auto* removable : itemToCheckOut->GetComponentsInChildren<IRemovableComponent>(true))
    // Deferred: the caller is often one of these very behaviours.
    if (auto* c = dynamic_cast<engine::Component*>(removable)) engine::Object::Destroy(c);
  engine::SceneManager::DontDestroyOnLoad(itemToCheckOut);
  itemToCheckOut->AddComponent<CheckoutItem>();
  auto* collider = itemToCheckOut->GetComponent<engine::Collider2D>();
  if (!collider) collider = itemToCheckOut->AddComponent<engine::CircleCollider2D>();
  collider->SetEnabled(false);
  newItemsPurchased.emplace_back(itemToCheckOut);
}

}  // namespace Supermarket_Game
