// The bot at the checkout: it puts the items from the basket on the belt
// one by one, some with a tap and some dragged and dropped.
#include "engine/input/Collider2D.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/checkout/CheckoutController.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
namespace {

// An item still in the basket: its hit area is on until it is sent.
engine::GameObject* ItemInBasket() {
  if (!GameManager::current) return nullptr;
  for (auto& item : GameManager::current->itemsBuy) {
    if (!item || !item->activeInHierarchy()) continue;
    if (auto* hit = item->GetComponent<engine::Collider2D>(); hit && hit->enabled()) return item.get();
  }
  return nullptr;
}

void PlayCheckout(bot::Autoplay& b) {
  CheckoutController* checkout = CheckoutController::curren.get();
  engine::GameObject* item = ItemInBasket();
  if (!checkout || !item || checkout->animatingToLine || !checkout->lineStartPlaceholder) {
    b.Wait(0.3f);
    return;
  }
  // The opening overlay, then a child's pause between items.
  b.Wait(1.7f + b.Value());
  const engine::Vec2 center = item->GetComponent<engine::Collider2D>()->worldCenter();
  const engine::Vec3 at{center.x, center.y, 0};
  if (b.Chance(0.5f)) {
    b.TapWorld(at);
  } else {
    const engine::Vec3 belt = checkout->lineStartPlaceholder->position();
    b.DragWorld(at, {belt.x + b.Value(), belt.y + 0.3f, 0}, 0.7f);
  }
  b.Wait(0.5f);
}

}  // namespace

void RegisterCheckoutBot() { bot::Autoplay::RegisterPlayer(Scenes::checkout, PlayCheckout); }

}  // namespace Supermarket_Game
