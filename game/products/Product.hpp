#pragma once
// A product on a shelf: a colourable picture with a round hit area. A press
// (there is no dragging) lifts it over everything and hands it to the cart
// through the hub's productPicked. A stand behaviour: it goes when the
// product is bought.
//
//   product->Init(record);   // after it is placed at its shelf position
//
// Lives on its product object; the record is shared with the list.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/math/Vector.hpp"
#include "game/framework/IRemovableComponent.hpp"
#include "game/products/ProductData.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Supermarket_Game {

class Product : public engine::Component, public engine::IPointerDownHandler, public IRemovableComponent {
 public:
  ProductRecord _productData;
  engine::Vec3 initPosition;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

  void Init(ProductRecord record);
  void OnPointerDown(const engine::PointerEventData& e) override;

  ProductData* Data() const { return _productData.get(); }
  // Every renderer of the picture onto `layer`.
  void SetSortingLayer(const char* layer);
  void SetTouchable(bool on);

 private:
  void FitHitArea();
};

}  // namespace Supermarket_Game
