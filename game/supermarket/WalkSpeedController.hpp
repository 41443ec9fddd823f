#pragma once
// The walking character pushing the cart: wears the chosen character's skin,
// walks while the screen is dragged (faster with a faster finger) and turns,
// cart and all, when the drag changes direction. The world moves with the
// finger, so a drag to the right makes the character face left.
//
//   auto* walk = character->AddComponent<WalkSpeedController>();
//   walk->skeletonAnimation = skeleton;  // and the cart with its two placeholders
//
// Lives in the supermarket scene; listens to the hub's drags while enabled.

#include <cstdint>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerEventData.hpp"

namespace engine {
class SkeletonAnimation;
}

namespace Supermarket_Game {

class WalkSpeedController : public engine::Component {
 public:
  float minAnimationSpeed = 0;
  float maxAnimationSpeed = 5;
  float speedMult = 1;
  float flipTreshold = 4;
  engine::Ref<engine::Transform> cart;
  engine::Ref<engine::Transform> cartLeftPlaceholder, cartRightPlaceholder;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  // The drag in progress: a copy of the latest pointer event of it.
  std::optional<engine::PointerEventData> _dragData;
  bool lookingRight = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void BeginDragScreen(const engine::PointerEventData& e);
  void DragScreen(const engine::PointerEventData& e);
  void EndDragScreen(const engine::PointerEventData& e);
  void Face(bool right);

  // The finger's movement counts once, in the frame after it came, so a
  // finger held still lets the walk slow to a stop.
  bool moved_ = false;
};

}  // namespace Supermarket_Game
