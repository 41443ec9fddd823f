/*
 * Keeps the first root object across scene loads and destroys later ones as they wake.
 */
#include "game/framework/DDOL.hpp"

#include "engine/core/Scene.hpp"

namespace Supermarket_Game {

void DDOL::Awake() {
  if (current) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  current = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

}  // namespace Supermarket_Game
