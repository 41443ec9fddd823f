/*
 * Leaves a scene in two ways: through the event hub, where the listening scene controller runs the
 * transition, or by a direct load.
 */
#include "game/framework/SceneButtons.hpp"

#include "engine/core/Scene.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"

namespace Supermarket_Game {

void GoToScene::SwitchScene() {
  if (GameManager* gm = GameManager::current.get()) {
    for (auto& item : gm->newItemsPurchased)
      if (item) engine::Object::Destroy(item.get());
    // Must be empty before the transition, which carries whatever is still listed here into the
    // next scene.
    gm->newItemsPurchased.clear();
  }
  if (AudioManager::current) AudioManager::current->PlaySound(AudioManager::current->click);
  if (EventManager::current && EventManager::current->GoToScene.HasHandlers())
    EventManager::current->GoToScene(sceneToGo, engine::Vec3::Zero(), nullptr);
}

// Bypasses the hub, so there is no overlay or celebration and bought items are not moved to the
// persistent root.
void TestButtonGoToScene::GoToScene() { engine::SceneManager::LoadScene(m_sceneToGo); }

}  // namespace Supermarket_Game
