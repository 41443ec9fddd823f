/*
 * Fills the spots of a shelf once, at start: each spot draws one record from the controller, picks
 * a child group by the record's size and gets a product copy at every position in that group.
 * Without a controller or a template the shelf stays empty.
 */
#include "game/products/ShelfSlot.hpp"

#include "engine/core/Runtime.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/products/Product.hpp"
#include "game/products/ProductsController.hpp"

namespace Supermarket_Game {

void ShelfSlot::Start() {
  ProductsController* controller = ProductsController::current.get();
  if (!controller || !GO_product) return;
  for (auto& spot : Placehorlders) {
    if (!spot) continue;
    ProductRecord record = controller->DrawSpotRecord();
    if (!record || !record->ColorableSprites) continue;
    const int group = record->ColorableSprites->size == fruitSize::small ? 0 : 1;
    if (spot->transform()->childCount() <= group) continue;
    engine::Transform* positions = spot->transform()->GetChild(group);
    for (int i = 0; i < positions->childCount(); ++i) {
      engine::GameObject* product = engine::Instantiate(GO_product.get(), positions->GetChild(i));
      product->transform()->SetLocalPosition({0, 0, 0});
      product->SetActive(true);
      // Every copy in the spot is handed the same record, so they share one kind and colour index.
      if (auto* p = product->GetComponent<Product>()) p->Init(record);
    }
  }
}

}  // namespace Supermarket_Game
