#pragma once
// The baker behind the counter cheers every choice the child makes, with one
// of three reactions drawn at random.

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"

namespace Supermarket_Game {

class BakerAnimationsController : public engine::Component {
 public:
  static constexpr const char* kReactions[] = {"bien1", "bien2", "bien3"};

  engine::Ref<engine::Animator> animator;

  void Optionclicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace Supermarket_Game
