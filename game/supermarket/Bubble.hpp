#pragma once
// The speech bubble over the character when the child presses a stand the
// list does not want: it pops up with that stand's picture crossed out.
// The cake shop and the checkout have no picture: the bubble stays hidden.
//
//   bubble->bubble = balloon; bubble->fruitIcon = ...; bubble->animator = animator;
//
// Lives in the supermarket scene; listens to the hub while enabled.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "game/framework/GlobalConstants.hpp"

namespace engine {
class Animator;
}

namespace Supermarket_Game {

class Bubble : public engine::Component {
 public:
  static constexpr const char* kTrigger = "ShowBubble";

  engine::Ref<engine::GameObject> bubble;
  engine::Ref<engine::GameObject> fruitIcon, bakeryIcon, toysIcon, productsIcon;
  engine::Ref<engine::Animator> animator;

  void WrongStand(Stands stand);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void HideAll();
};

}  // namespace Supermarket_Game
