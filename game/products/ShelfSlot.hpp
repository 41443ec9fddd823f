#pragma once
// One stretch of shelving in the aisle, with a few spots. When it first
// starts, each spot gets one record from the controller (a listed product
// about one time in five) and shows it at every position of the group that
// fits the record's size: child 0 of a spot holds the positions for small
// products, child 1 those for all others.
//
//   slot->Placehorlders = {top, middle, bottom};  slot->GO_product = productTemplate;
//
// Lives in the aisle scene, made by ProductsController::AddShelfSlot.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Supermarket_Game {

class ShelfSlot : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Placehorlders;
  engine::Ref<engine::GameObject> GO_product;

 protected:
  void Start() override;
};

}  // namespace Supermarket_Game
