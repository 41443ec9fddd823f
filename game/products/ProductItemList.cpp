/*
 * Shows one record as a list line and ticks it when productPicked delivers a product holding that
 * same record. Init may be given a null record, which leaves the picture as it was.
 */
#include "game/products/ProductItemList.hpp"

#include "engine/tween/Tween.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/EventManager.hpp"
#include "game/products/Product.hpp"

namespace Supermarket_Game {

void ProductItemList::OnEnable() {
  if (EventManager::current) EventManager::current->productPicked.Add<&ProductItemList::ProductInCart>(this);
}

void ProductItemList::OnDisable() {
  if (EventManager::current) EventManager::current->productPicked.Remove<&ProductItemList::ProductInCart>(this);
}

void ProductItemList::Init(ProductRecord record) {
  _productData = std::move(record);
  if (!ColorObject || !_productData) return;
  // The picture stays hidden on a line that is never given a product.
  if (ColorObject->LayerNoColor) ColorObject->LayerNoColor->SetActive(true);
  ColorObject->Inicialization(_productData->ColorableSprites, _productData->ColorIndex);
}

void ProductItemList::SetChecked(bool checked) {
  if (!check) return;
  // Only a change from hidden to shown plays the pop, so a second copy of a ticked product does
  // not restart it.
  const bool was = check->activeSelf();
  check->SetActive(checked);
  if (checked && !was) {
    check->transform()->SetLocalScale({0.2f, 0.2f, 1});
    engine::Tween::Scale(check->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
  }
}

void ProductItemList::ProductInCart(engine::Transform* product) {
  if (!product || !_productData) return;
  auto* p = product->gameObject()->GetComponent<Product>();
  // Pointers are compared, so an equal kind and colour in another record leaves the line unticked.
  if (p && p->Data() == _productData.get()) SetChecked(true);
}

}  // namespace Supermarket_Game
