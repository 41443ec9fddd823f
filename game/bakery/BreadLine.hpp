#pragma once
// One conveyor belt of the bakery: three belt pieces scroll endlessly and a
// row of slots ("container0", ...) rides between two limits, each slot
// carrying a loaf and jumping back to the start when it reaches the end.
//
//   line->breads.push_back(loaf);   // by the controller, before the belt starts
//
// The belt lays out its pieces and slots when it starts.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace Supermarket_Game {

class BreadLine : public engine::Component {
 public:
  float speed = 0.2f;  // world units per second
  float linePartsDistance = 25.6f;
  bool reverseDirection = false;  // false: towards +x
  std::vector<engine::Ref<engine::Transform>> lineParts;
  engine::Ref<engine::Transform> leftBreadLimit;
  engine::Ref<engine::Transform> rightBreadLimit;
  engine::Ref<engine::Transform> container;
  float lineLimit = 0;
  std::vector<engine::Ref<engine::GameObject>> breads;

  void SetLineParams();
  void SetObjects();
  void MoveLine();
  void MoveObjects();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Supermarket_Game
