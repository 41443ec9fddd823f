// A run that starts at the toy stand gets a list that holds it.
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/fruits/StandDirectStart.hpp"

namespace Supermarket_Game {

void PrepareToyStandStart(Scenes scene) {
  GameManager* gm = GameManager::current.get();
  if (gm && scene == Scenes::toys) EnsureListHolds(*gm, Stands::toys);
}

}  // namespace Supermarket_Game
