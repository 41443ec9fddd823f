/*
 * Runs a scene's opening and its exit. A request from the hub reaches GoToScene, which closes the
 * overlay, optionally plays a celebration and ends in SceneTransition. The later steps run in
 * callbacks, so they read the destination from _nextScene and first check that the controller
 * still exists.
 */
#include "game/framework/SceneController.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/celebration/Celebration.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneLoadAds.hpp"
#include "game/framework/TransitionOverlay.hpp"
#include "game/framework/UiRaycast.hpp"

namespace Supermarket_Game {

void SceneController::OnEnable() {
  if (EventManager::current) EventManager::current->GoToScene.Add<&SceneController::OnHubGoToScene>(this);
}

// Mirrors OnEnable, so the hub keeps no handler for a controller that is disabled.
void SceneController::OnDisable() {
  if (EventManager::current) EventManager::current->GoToScene.Remove<&SceneController::OnHubGoToScene>(this);
}

void SceneController::Start() {
  if (!fadeIn) return;
  PlayTransitionOverlay(true, [](engine::GameObject* overlay) {
    if (overlay) engine::Object::Destroy(overlay);
  });
}

void SceneController::GoToScene(Scenes scene, engine::Vec3, const engine::Sprite*) {
  // Without a fade the load is immediate: the celebration and the note to the scene-load ads are
  // skipped too.
  if (!fadeOut) {
    SceneTransition(scene);
    return;
  }
  if (engine::GameObject* root = engine::GameObject::Find("DDOL"))
    if (auto* ads = root->GetComponent<SceneLoadAds>()) ads->nextScene = std::string(SceneName(scene));
  _nextScene = scene;
  // Stops the scene's buttons from taking further taps while the overlay closes.
  DisableSceneUiRaycaster();
  engine::Ref<SceneController> self = this;
  // The closing overlay is not destroyed: it goes with the old scene.
  PlayTransitionOverlay(false, [self](engine::GameObject*) {
    if (!self) return;
    if (!self->_celebration) {
      self->SceneTransition(self->_nextScene);
      return;
    }
    GameManager* gm = GameManager::current.get();
    // A missing manager, celebration template or Celebration component falls through to a plain
    // transition, so the player is never stuck behind the closed overlay.
    engine::GameObject* copy = gm && gm->GO_Celebration ? engine::Instantiate(gm->GO_Celebration.get()) : nullptr;
    Celebration* celebration = copy ? copy->GetComponentInChildren<Celebration>(true) : nullptr;
    if (!celebration) {
      self->SceneTransition(self->_nextScene);
      return;
    }
    celebration->othersCelebrations = self->_endGame;
    // The load waits for the celebration to report its end; only then does the scene change.
    celebration->CelebrationOver.Add(
        self.get(), [self] {
          if (self) self->SceneTransition(self->_nextScene);
        },
        self.get());
  });
}

// Bought items must move under the persistent GameManager object before the load, or they would go
// with the old scene.
void SceneController::SceneTransition(Scenes scene) {
  if (GameManager* gm = GameManager::current.get()) {
    engine::Transform* keep = gm->transform();
    for (auto& item : gm->newItemsPurchased)
      if (item) item->transform()->SetParent(keep, true);
    for (auto& item : gm->itemsBuy)
      if (item) item->transform()->SetParent(keep, true);
  }
  engine::SceneManager::LoadScene(static_cast<int>(scene));
}

}  // namespace Supermarket_Game
