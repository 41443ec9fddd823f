#pragma once
// The celebration between scenes: confetti, balloons and, at the end of a
// trip, extra effects; it lasts `duration` seconds, then raises
// CelebrationOver and destroys itself.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace Supermarket_Game {

class Celebration : public engine::Component {
 public:
  bool PlayOnStart = true;
  float duration = 4.0f;
  bool confetis = true;
  bool baloons = true;
  bool othersCelebrations = false;
  engine::Ref<engine::GameObject> GO_ConfetisCelebration;
  engine::Ref<engine::GameObject> GO_BaloonsCelebration;
  std::vector<engine::Ref<engine::GameObject>> GO_OtherCelebrations;
  engine::Event<> CelebrationOver;

  void PlayCelebrations();
  // Stops the tweens on and below the celebration and destroys it.
  void DestroyCelebration();

 protected:
  void Start() override;

 private:
  engine::Coroutine Play();
};

}  // namespace Supermarket_Game
