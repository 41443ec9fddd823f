#pragma once
// A box of the fruit stand: three groups of spots, one per fruit size; a
// kind fills the spots of its size's group with fruits.
//
//   box->SetFruit(apple);   // a medium kind: one fruit on every medium spot

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Supermarket_Game {

class SO_ColorableSprites;

class FruitBox : public engine::Component {
 public:
  engine::Ref<engine::Transform> smallFruitsPlaceholder;
  engine::Ref<engine::Transform> mediumFruitsPlaceholder;
  engine::Ref<engine::Transform> bigFruitsPlaceholder;

  // Copies `fruitTemplate` (the controller's) onto each spot.
  void SetFruit(const SO_ColorableSprites* fruitData, const engine::GameObject* fruitTemplate);
  void SetFruit(const SO_ColorableSprites* fruitData);
};

}  // namespace Supermarket_Game
