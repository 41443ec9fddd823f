/*
 * Fills the closing pop-up: it shows the picture of the current character and builds the list from
 * what ProductsController still wants, unchecked lines first and checked ones after.
 */
#include "game/products/EndPopUp.hpp"

#include "engine/core/Runtime.hpp"
#include "game/framework/GameManager.hpp"
#include "game/products/ProductItemList.hpp"
#include "game/products/ProductsController.hpp"

namespace Supermarket_Game {

void EndPopUp::Start() {
  const Characters who = GameManager::current ? GameManager::current->currentCharacter : Characters::dizaz;
  const std::pair<Characters, engine::GameObject*> pictures[] = {
      {Characters::dizaz, dizazImage.get()}, {Characters::rudo, lylaImage.get()},
      {Characters::vire, vireImage.get()}, {Characters::zivi, ziviImage.get()}};
  for (const auto& [character, picture] : pictures)
    if (picture) picture->SetActive(character == who);

  ProductsController* controller = ProductsController::current.get();
  if (!controller || !Go_productItemList || !itemList) return;
  // Copies the template and switches the copy on, in case the template itself is inactive. Gives
  // null when the copy has no ProductItemList, and the loops then skip that line.
  auto line = [&] {
    engine::GameObject* go = engine::Instantiate(Go_productItemList.get(), itemList.get());
    go->SetActive(true);
    return go->GetComponent<ProductItemList>();
  };
  const auto& missing = controller->ProductRemainToPick();
  for (const ProductRecord& record : missing)
    if (ProductItemList* l = line()) {
      l->Init(record);
      l->SetChecked(false);
    }
  // Tops the list up to kLines: with 2 missing, i runs from 2 to kLines - 1. These lines skip
  // Init, so they get no product record.
  for (int i = static_cast<int>(missing.size()); i < kLines; ++i)
    if (ProductItemList* l = line()) l->SetChecked(true);
}

}  // namespace Supermarket_Game
