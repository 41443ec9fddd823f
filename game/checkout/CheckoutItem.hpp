#pragma once
// Added to every bought item when it is handed to the trip: at the checkout
// it turns a tap, or a drag and drop anywhere, into the hub's
// checkoutItemPicked. It ignores the child while an item is being put on the
// belt.
//
//   item->AddComponent<CheckoutItem>();   // GameManager::AddItemToCheckOut does this
//
// Lives on the item as long as the item does.

#include "engine/core/Component.hpp"
#include "engine/input/PointerHandlers.hpp"

namespace Supermarket_Game {

class CheckoutItem : public engine::Component,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  void OnPointerClick(const engine::PointerEventData& e) override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 private:
  static bool Busy();
  void Lift();
  void Pick();
};

}  // namespace Supermarket_Game
