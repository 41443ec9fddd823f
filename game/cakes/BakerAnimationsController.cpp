/*
 * Listens for cakeOptionClicked while enabled and answers each one by firing a random trigger from
 * kReactions on the Animator found in Start.
 */
#include "game/cakes/BakerAnimationsController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "game/framework/EventManager.hpp"

namespace Supermarket_Game {

void BakerAnimationsController::OnEnable() {
  if (EventManager::current) EventManager::current->cakeOptionClicked.Add<&BakerAnimationsController::Optionclicked>(this);
}

void BakerAnimationsController::OnDisable() {
  if (EventManager::current)
    EventManager::current->cakeOptionClicked.Remove<&BakerAnimationsController::Optionclicked>(this);
}

void BakerAnimationsController::Start() { animator = gameObject()->GetComponent<engine::Animator>(); }

// The event can come before Start has found the animator, or the object may have none; then
// nothing plays.
void BakerAnimationsController::Optionclicked() {
  if (animator) animator->SetTrigger(kReactions[engine::Random::Range(0, 3)]);
}

}  // namespace Supermarket_Game
