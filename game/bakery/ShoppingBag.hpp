#pragma once
// A bag below the belts, marked with one shape. It hears every dropped loaf:
// one of its shape dropped close enough flies in, bounces the bag and counts
// as sorted; one of its shape dropped too far gets the "wrong" sound; any
// other is rejected quietly.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "game/bakery/Shape.hpp"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Supermarket_Game {

class ShoppingBag : public engine::Component {
 public:
  float distanceMin = 1.5f;
  Shape::ShapeType shapeType = Shape::ShapeType::CIRCLE;
  std::vector<const engine::Sprite*> shapeIcons;  // by shape value
  engine::Ref<engine::SpriteRenderer> bagIcon;
  engine::Ref<engine::Transform> Entry;  // the bag's mouth

  // `count` is the number of loaves of this shape; the bag does not use it.
  void Initialize(Shape::ShapeType shape, int count);
  void PutBread(engine::Transform* bread);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Supermarket_Game
