/*
 * Answers the hub's wrongStandPressed event by showing a balloon with one stand's icon. The
 * handler is bound only while the component is enabled, and Start hides everything until the first
 * event.
 */
#include "game/supermarket/Bubble.hpp"

#include "engine/anim/Animator.hpp"
#include "game/framework/EventManager.hpp"

namespace Supermarket_Game {

void Bubble::OnEnable() {
  if (EventManager::current) EventManager::current->wrongStandPressed.Add<&Bubble::WrongStand>(this);
}

void Bubble::OnDisable() {
  if (EventManager::current) EventManager::current->wrongStandPressed.Remove<&Bubble::WrongStand>(this);
}

void Bubble::Start() { HideAll(); }

void Bubble::HideAll() {
  for (auto* go : {bubble.get(), fruitIcon.get(), bakeryIcon.get(), toysIcon.get(), productsIcon.get()})
    if (go) go->SetActive(false);
}

void Bubble::WrongStand(Stands stand) {
  // Clears the icon left by an earlier press, so fruits followed by toys shows the toys icon
  // alone.
  HideAll();
  engine::GameObject* icon = nullptr;
  switch (stand) {
    case Stands::fruits: icon = fruitIcon.get(); break;
    case Stands::toys: icon = toysIcon.get(); break;
    case Stands::bakery: icon = bakeryIcon.get(); break;
    case Stands::products: icon = productsIcon.get(); break;
    case Stands::cakes:
    case Stands::checkout: break;
  }
  if (icon) {
    if (bubble) bubble->SetActive(true);
    icon->SetActive(true);
  }
  // Fired even when no icon was chosen, as for cakes and checkout.
  if (animator) animator->SetTrigger(kTrigger);
}

}  // namespace Supermarket_Game
