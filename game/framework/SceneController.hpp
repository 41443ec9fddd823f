#pragma once
// Base of every scene controller: opens the scene with the transition
// overlay, answers the hub's GoToScene with the closing overlay, an optional
// celebration and the load, and carries the bought items into the next scene.
// A derived controller that replaces an operation calls the base one first.
//
//   class MenuController : public SceneController {
//     void Start() override { SceneController::Start(); ... }
//   };

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"
#include "game/framework/GlobalConstants.hpp"

namespace engine {
class Sprite;
}

namespace Supermarket_Game {

class SceneController : public engine::Component {
 public:
  engine::Color colorLista = engine::Color::White();
  bool fadeIn = true;
  bool fadeOut = true;
  bool _celebration = false;
  bool _endGame = false;
  Scenes _nextScene = Scenes::menu;

  engine::Color ColorLista() const { return colorLista; }
  void SetColorLista(engine::Color c) { colorLista = c; }

  // Leaves the scene for `scene`. The fade position and mask are accepted
  // and not used: the overlay's shape is always drawn at random.
  virtual void GoToScene(Scenes scene, engine::Vec3 fadePosition, const engine::Sprite* spriteMask);
  void SceneTransition(Scenes scene);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnHubGoToScene(Scenes scene, engine::Vec3 fadePosition, const engine::Sprite* spriteMask) {
    GoToScene(scene, fadePosition, spriteMask);
  }
};

}  // namespace Supermarket_Game
