#pragma once
// The shape a loaf shows and a bag is marked with; the child matches the two.

#include "engine/core/Component.hpp"

namespace Supermarket_Game {

class Shape : public engine::Component {
 public:
  enum class ShapeType { CIRCLE = 0, SQUARE = 1, TRIANGLE = 2, HEART = 3, MOON = 4 };
  static constexpr int ShapeTypeLength() { return 5; }

  ShapeType shapeType = ShapeType::CIRCLE;
};

}  // namespace Supermarket_Game
