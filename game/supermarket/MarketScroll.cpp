/*
 * Moves the camera sideways so that the world follows the finger. Pointer callbacks only raise the
 * hub's drag events, and the private handlers bound in OnEnable do the work, so drags raised by a
 * Stand take the same path. A drag needs its begin event first, because that stores dragOrigin,
 * the world point every later move is measured against.
 */
#include "game/supermarket/MarketScroll.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "game/framework/EventManager.hpp"
#include "game/supermarket/SupermarketController.hpp"

namespace Supermarket_Game {

void MarketScroll::OnEnable() {
  if (EventManager* hub = EventManager::current.get()) {
    hub->BeginDragScreen.Add<&MarketScroll::BeginDragScreen>(this);
    hub->DragScreen.Add<&MarketScroll::DragScreen>(this);
    hub->EndDragScreen.Add<&MarketScroll::EndDragScreen>(this);
  }
}

void MarketScroll::OnDisable() {
  if (EventManager* hub = EventManager::current.get()) {
    hub->BeginDragScreen.Remove<&MarketScroll::BeginDragScreen>(this);
    hub->DragScreen.Remove<&MarketScroll::DragScreen>(this);
    hub->EndDragScreen.Remove<&MarketScroll::EndDragScreen>(this);
  }
}

void MarketScroll::OnBeginDrag(const engine::PointerEventData& e) {
  if (EventManager* hub = EventManager::current.get(); hub && hub->BeginDragScreen.HasHandlers()) hub->BeginDragScreen(e);
}

void MarketScroll::OnDrag(const engine::PointerEventData& e) {
  if (EventManager* hub = EventManager::current.get(); hub && hub->DragScreen.HasHandlers()) hub->DragScreen(e);
}

void MarketScroll::OnEndDrag(const engine::PointerEventData& e) {
  if (EventManager* hub = EventManager::current.get(); hub && hub->EndDragScreen.HasHandlers()) hub->EndDragScreen(e);
}

// Needs cam_camera set; both callers check it first. The result depends on where the camera is at
// the time of the call.
engine::Vec3 MarketScroll::WorldOf(const engine::PointerEventData& e) const {
  return cam_camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
}

void MarketScroll::BeginDragScreen(const engine::PointerEventData& e) {
  // Stand ignores clicks while this flag is up, so a drag across a stand does not open it.
  if (SupermarketController* c = SupermarketController::current.get()) c->draggingScreen = true;
  if (cam_camera) dragOrigin = WorldOf(e);
}

void MarketScroll::DragScreen(const engine::PointerEventData& e) {
  SupermarketController* c = SupermarketController::current.get();
  if ((c && !c->canDrag) || !cam_camera) return;
  engine::Transform* cam = cam_camera->transform();
  engine::Vec3 at = cam->position();
  const engine::Vec3 pointer = WorldOf(e);
  // With the camera at 1, the origin at 2 and the pointer now at 1.5, x becomes 1.5. The camera's
  // shift brings the pointer back over 2, so dragOrigin stays valid without an update.
  const float x = at.x + (dragOrigin.x - pointer.x);
  if (x < kLeftLimit || x > clamp) {
    // std::clamp needs its upper bound to be no lower than its lower one; the max keeps that true
    // for a `clamp` below kLeftLimit, which pins the camera at kLeftLimit.
    at.x = std::clamp(x, kLeftLimit, std::max(clamp, kLeftLimit));
    cam->SetPosition(at);
    // Anchored through the camera at the limit: the point under the finger
    // stays there, so a reversal moves the camera back at once, by the
    // finger's own movement.
    dragOrigin = WorldOf(e);
    return;
  }
  at.x = x;
  cam->SetPosition(at);
}

void MarketScroll::EndDragScreen(const engine::PointerEventData&) {
  if (SupermarketController* c = SupermarketController::current.get()) c->draggingScreen = false;
}

}  // namespace Supermarket_Game
