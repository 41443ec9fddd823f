#pragma once
// The fruit stand's basket: every fruit sent flies to its mouth and is
// judged when it lands, so of several fruits of one kind in flight only as
// many stay as the list still wants. Listens to the hub's fruitPicked.
//
//   basket->PutFruit(fruit->transform());   // what fruitPicked does

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Supermarket_Game {

class Basket : public engine::Component {
 public:
  engine::Ref<engine::Transform> Entry;
  std::vector<engine::Ref<engine::Transform>> placeholders;
  std::int32_t currentPlaceHolder = 0;

  void PutFruit(engine::Transform* fruit);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Landed(engine::Transform* fruit);
};

}  // namespace Supermarket_Game
