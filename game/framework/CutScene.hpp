#pragma once
// The transition overlay's component (template "Prefabs/Cutscene"): a cover
// that hides the scene outside a scaled mask shape. Clicks on it reach
// nothing below, so the child cannot act while it is up.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class Sprite;
}

namespace Supermarket_Game {

class CutScene : public engine::Component {
 public:
  engine::Ref<engine::Transform> cutSceneMask;
  std::vector<const engine::Sprite*> spritesMask;

  // Draws one mask shape uniformly from `spritesMask` and shows it.
  void PickRandomMask();
};

}  // namespace Supermarket_Game
