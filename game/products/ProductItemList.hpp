#pragma once
// A line of the aisle's list: the picture of one listed product in its
// colour, ticked as soon as a copy of that very product is tapped.
//
//   line->Init(record);        // the list panel and the end pop-up
//   line->SetChecked(false);
//
// Lives in the aisle's UI; listens to the hub's productPicked while enabled.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "game/products/ProductData.hpp"

namespace Supermarket_Game {

class ColorObject;

class ProductItemList : public engine::Component {
 public:
  engine::Ref<engine::GameObject> check;
  engine::Ref<Supermarket_Game::ColorObject> ColorObject;
  ProductRecord _productData;

  const ProductRecord& ProductData() const { return _productData; }
  void SetProductData(ProductRecord record) { _productData = std::move(record); }

  void Init(ProductRecord record);
  void SetChecked(bool checked = true);
  void ProductInCart(engine::Transform* product);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Supermarket_Game
