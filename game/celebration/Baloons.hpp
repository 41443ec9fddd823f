#pragma once
// The balloon stream inside a celebration: a balloon every 0.3 s from half a
// screen below the bottom edge, rising 20 units; a tap pops it and leaves its
// burst behind in the balloons' parent.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"

namespace engine {
class Sprite;
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace Supermarket_Game {

class BaloonsSpawner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GO_Ballon;
  bool PlayOnStart = false;
  engine::Ref<engine::Camera> mainCamera;

  void PlayBaloons();

 protected:
  void Start() override;

 private:
  engine::Coroutine Stream();
};

class Baloon : public engine::Component, public engine::IPointerClickHandler {
 public:
  float speed = 1.0f;
  std::vector<const engine::Sprite*> baloonSprites;
  engine::Ref<engine::GameObject> explotionParticles;
  engine::Ref<engine::Transform> particlesPoint;

  void DestroyBaloon();
  void OnPointerClick(const engine::PointerEventData& data) override;

 protected:
  void Start() override;
};

// Shows the chosen character in the final celebration.
class CelebrationFinal : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> _renderer;
  const engine::Sprite* Dizaz = nullptr;
  const engine::Sprite* Rudo = nullptr;
  const engine::Sprite* Vire = nullptr;
  const engine::Sprite* Zivi = nullptr;

 protected:
  void Start() override;
};

}  // namespace Supermarket_Game
