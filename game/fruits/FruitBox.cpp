/*
 * Fills the group of spots that matches a kind's size with copies of the fruit template, each
 * initialised with that kind. New copies are added to whatever the spots already hold.
 */
#include "game/fruits/FruitBox.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/fruits/Fruit.hpp"
#include "game/fruits/FruitPickingController.hpp"

namespace Supermarket_Game {

void FruitBox::SetFruit(const SO_ColorableSprites* fruitData) {
  FruitPickingController* controller = FruitPickingController::current.get();
  // With no controller the template is null, and the other overload logs the error and leaves the
  // box empty.
  SetFruit(fruitData, controller ? controller->FruitTemplate.get() : nullptr);
}

void FruitBox::SetFruit(const SO_ColorableSprites* fruitData, const engine::GameObject* fruitTemplate) {
  if (!fruitData || !fruitTemplate) {
    engine::Log::Error("Fruit box '{}': no kind or no fruit template; left empty", gameObject()->name());
    return;
  }
  // Sizes other than small and big use the medium group.
  const engine::Ref<engine::Transform>& group = fruitData->size == fruitSize::small ? smallFruitsPlaceholder
                                                : fruitData->size == fruitSize::big ? bigFruitsPlaceholder
                                                                                    : mediumFruitsPlaceholder;
  if (!group) return;
  for (int i = 0; i < group->childCount(); ++i) {
    engine::GameObject* fruit = engine::Instantiate(fruitTemplate, group->GetChild(i));
    fruit->transform()->SetLocalPosition({0, 0, 0});
    fruit->SetActive(true);
    auto* f = fruit->GetComponent<Fruit>();
    if (!f) continue;
    // Init has to come first because it collects the renderers raised below. Each spot adds 4 to
    // the orders, so the third spot adds 8 and sprites within a range of four do not mix with a
    // neighbour's.
    f->Init(fruitData);
    // Later spots are the front row: their fruits overlap the ones behind.
    for (auto& r : f->spriteRenderers)
      if (r) r->SetSortingOrder(r->sortingOrder() + i * 4);
  }
}

}  // namespace Supermarket_Game
