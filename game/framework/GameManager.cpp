#include "game/framework/GameManager.hpp"

namespace Supermarket_Game {

void GameManager::Awake() {
  if (current) return;  // a second instance stays idle
  current = this;
}

void GameManager::AddFruitToBasket(const SO_ColorableSprites* fruit_data) { fruitsPicked[fruit_data] += 1; }

}  // namespace Supermarket_Game
