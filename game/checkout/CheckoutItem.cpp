/*
 * Turns pointer input on a bought item into checkoutItemPicked on the event hub. A drag lifts the
 * item, moves it with the pointer and picks it on release; a click lifts and picks at once. Each
 * handler asks Busy() first, so nothing moves or is sent while the controller's animatingToLine is
 * set.
 */
#include "game/checkout/CheckoutItem.hpp"

#include <algorithm>

#include "engine/input/PointerEventData.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "game/checkout/CheckoutController.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"

namespace Supermarket_Game {

// Without a live controller this is false, so input is not held back.
bool CheckoutItem::Busy() { return CheckoutController::curren && CheckoutController::curren->animatingToLine; }

void CheckoutItem::Lift() {
  if (AudioManager::current) AudioManager::current->PlaySound(AudioManager::current->grab);
  // 1.3 times the size it lies at: the basket fits every item to one size,
  // so a plain 1.3 would blow small art up and shrink large art.
  engine::Tween::Scale(transform(), 1.3f * transform()->localScale().x, 0.2f);
}

void CheckoutItem::Pick() {
  if (EventManager::current && EventManager::current->checkoutItemPicked.HasHandlers())
    EventManager::current->checkoutItemPicked(transform());
}

void CheckoutItem::OnBeginDrag(const engine::PointerEventData&) {
  if (Busy()) return;
  Lift();
}

void CheckoutItem::OnDrag(const engine::PointerEventData& e) {
  if (Busy()) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vec3 world = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
  engine::Vec3 viewport = cam->WorldToViewportPoint(world);
  // Clamped in viewport units, so the limit is the screen edge at any camera size: a pointer at
  // viewport x 1.2 leaves the item at 1.0.
  viewport.x = std::clamp(viewport.x, 0.0f, 1.0f);
  viewport.y = std::clamp(viewport.y, 0.0f, 1.0f);
  engine::Vec3 clamped = cam->ViewportToWorldPoint(viewport);
  clamped.z = 0;
  transform()->SetPosition(clamped);
}

void CheckoutItem::OnEndDrag(const engine::PointerEventData&) {
  if (Busy()) return;
  Pick();
}

void CheckoutItem::OnPointerClick(const engine::PointerEventData&) {
  if (Busy()) return;
  Lift();
  Pick();
}

}  // namespace Supermarket_Game
