/*
 * Turns the hub's drag events into the character's walk. The begin and move handlers only store
 * the latest pointer event; Update reads it once a frame and sets the clip, its speed and the
 * facing, and the end handler goes back to the standing clip. An empty _dragData means no drag,
 * which makes Update do nothing.
 */
#include "game/supermarket/WalkSpeedController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/supermarket/SupermarketController.hpp"

namespace Supermarket_Game {

void WalkSpeedController::OnEnable() {
  if (EventManager* hub = EventManager::current.get()) {
    hub->BeginDragScreen.Add<&WalkSpeedController::BeginDragScreen>(this);
    hub->DragScreen.Add<&WalkSpeedController::DragScreen>(this);
    hub->EndDragScreen.Add<&WalkSpeedController::EndDragScreen>(this);
  }
}

void WalkSpeedController::OnDisable() {
  if (EventManager* hub = EventManager::current.get()) {
    hub->BeginDragScreen.Remove<&WalkSpeedController::BeginDragScreen>(this);
    hub->DragScreen.Remove<&WalkSpeedController::DragScreen>(this);
    hub->EndDragScreen.Remove<&WalkSpeedController::EndDragScreen>(this);
  }
}

void WalkSpeedController::Start() {
  if (!skeletonAnimation) return;
  const Characters who = GameManager::current ? GameManager::current->currentCharacter : Characters::dizaz;
  skeletonAnimation->SetSkin(CharacterName(who));
  skeletonAnimation->Initialize(true);
}

void WalkSpeedController::BeginDragScreen(const engine::PointerEventData& e) {
  _dragData = e;
  moved_ = false;
}

void WalkSpeedController::DragScreen(const engine::PointerEventData& e) {
  if (!_dragData) return;
  _dragData = e;
  moved_ = true;
}

void WalkSpeedController::EndDragScreen(const engine::PointerEventData&) {
  if (skeletonAnimation) {
    skeletonAnimation->SetTimeScale(1);
    skeletonAnimation->SetAnimation(0, "carro_stop", true);
  }
  _dragData.reset();
}

void WalkSpeedController::Update() {
  if (!_dragData || !skeletonAnimation) return;
  // The stored drag is kept while purchases fly in, so a finger still down goes on walking
  // afterwards.
  if (SupermarketController* c = SupermarketController::current.get(); c && !c->canDrag) return;
  skeletonAnimation->SetAnimation(0, "carro_walk", true);
  const float movement = moved_ ? _dragData->delta.x : 0.0f;
  moved_ = false;
  // With the default limits a delta of -3 plays at speed 3, 12 is held at 5, and 0 freezes the
  // step.
  skeletonAnimation->SetTimeScale(std::clamp(std::fabs(movement * speedMult), minAnimationSpeed, maxAnimationSpeed));
  // Small movements keep the facing, so a trembling finger does not flip the character: at a
  // threshold of 4, a delta of 4 changes nothing and 5 turns it left.
  if (movement > flipTreshold && lookingRight) {
    Face(false);
  } else if (movement < -flipTreshold && !lookingRight) {
    Face(true);
  }
}

void WalkSpeedController::Face(bool right) {
  lookingRight = right;
  skeletonAnimation->SetInitialFlipX(!right);
  skeletonAnimation->Initialize(true);
  engine::Transform* holder = right ? cartRightPlaceholder.get() : cartLeftPlaceholder.get();
  if (!cart || !holder) return;
  cart->SetParent(holder, false);
  cart->SetLocalPosition({0, 0, 0});
  // Purchases hang below the cart, so they are mirrored along with it.
  for (auto* r : cart->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetFlipX(!right);
}

}  // namespace Supermarket_Game
