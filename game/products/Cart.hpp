#pragma once
// The cart the character pushes along the aisle. Every tapped product flies
// to its mouth; a listed product still wanted stays in the cart, is bought
// and reported with productInCart, any other flies back to its shelf spot
// and can be tapped again.
//
//   auto* c = cartObject->AddComponent<cart>();
//   c->Entry = mouth;  c->placeholders = {spot0, spot1, ...};
//
// Lives in the aisle scene; listens to the hub's productPicked while enabled.

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Supermarket_Game {

class cart : public engine::Component {
 public:
  engine::Ref<engine::Transform> Entry;
  std::vector<engine::Ref<engine::Transform>> placeholders;
  std::int32_t currentPlaceHolder = 0;

  void PutProduct(engine::Transform* product);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Landed(engine::Transform* product);
};

}  // namespace Supermarket_Game
