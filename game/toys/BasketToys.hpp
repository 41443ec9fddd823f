#pragma once
// The toy stand's basket. A toy on the list flies in, lands on the next
// slot and is handed to the checkout; any other toy drops out of the way.
// The decision is made on release. Listens to the hub's fruitPicked.
//
//   basket->PutToy(toy->transform());   // what fruitPicked does

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Supermarket_Game {

class BasketToys : public engine::Component {
 public:
  engine::Ref<engine::Transform> Entry;
  std::vector<engine::Ref<engine::Transform>> placeholders;
  std::int32_t currentPlaceHolder = 0;

  void PutToy(engine::Transform* toy);

  static constexpr float kFall = 5.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Landed(engine::Transform* toy);
};

}  // namespace Supermarket_Game
