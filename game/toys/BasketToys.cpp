/*
 * Takes in the toys let go at the stand. A toy announced through the hub's fruitPicked is checked
 * against the controller's open list: a wanted one is tweened to the entry, an unwanted one drops
 * and shrinks back to normal size. When the flight ends, Landed places the toy, hands it to the
 * checkout and raises fruitInBasket, which is what takes the kind off the list.
 */
#include "game/toys/BasketToys.hpp"

#include "engine/tween/Tween.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/toys/Toy.hpp"
#include "game/toys/ToysPickingController.hpp"

namespace Supermarket_Game {

void BasketToys::OnEnable() {
  if (EventManager::current) EventManager::current->fruitPicked.Add<&BasketToys::PutToy>(this);
}

void BasketToys::OnDisable() {
  if (EventManager::current) EventManager::current->fruitPicked.Remove<&BasketToys::PutToy>(this);
}

void BasketToys::PutToy(engine::Transform* toyTransform) {
  auto* toy = toyTransform ? toyTransform->gameObject()->GetComponent<Toy>() : nullptr;
  ToysPickingController* controller = ToysPickingController::current.get();
  if (!toy || !controller) return;
  if (controller->CheckToysInList(toy->_toyData) && Entry) {
    const engine::Vec3 entry = Entry->position();
    const bool above = toyTransform->position().y > entry.y;
    // Half a second passes before the callback runs, so both objects are held as refs and tested
    // there in case either has been destroyed.
    engine::Ref<BasketToys> self = this;
    engine::Ref<engine::Transform> sent = toyTransform;
    engine::Tween::Sequence()
        .Append(engine::Tween::MoveY(toyTransform, entry.y, 0.5f)
                    .SetEase(above ? engine::Ease::InBack : engine::Ease::OutBack, 3.0f))
        .Join(engine::Tween::MoveX(toyTransform, entry.x, 0.5f))
        .Join(engine::Tween::Scale(toyTransform, 0.6f, 0.5f))
        .OnComplete([self, sent] {
          if (self && sent) self->Landed(sent.get());
        });
    ++currentPlaceHolder;
  } else {
    engine::Tween::Sequence()
        .Append(engine::Tween::MoveY(toyTransform, toyTransform->position().y - kFall, 0.5f)
                    .SetEase(engine::Ease::InBack, 3.0f))
        .Join(engine::Tween::Scale(toyTransform, 1.0f, 0.5f));
  }
  // Wraps the index: with three placeholders 2 becomes 3 above and 0 here. With no placeholders it
  // stays 0, and the bounds test in Landed leaves the toy at the entry.
  if (currentPlaceHolder >= static_cast<std::int32_t>(placeholders.size())) currentPlaceHolder = 0;
}

void BasketToys::Landed(engine::Transform* toyTransform) {
  auto* toy = toyTransform->gameObject()->GetComponent<Toy>();
  if (!toy) return;
  // Read before the checkout call below, where the Toy component is stripped; the event at the end
  // still needs the kind.
  const auto* kind = toy->_toyData;
  toy->SetSortingLayer("ContainerContent");
  const auto slot = static_cast<std::size_t>(currentPlaceHolder);
  if (slot < placeholders.size() && placeholders[slot]) toyTransform->SetPosition(placeholders[slot]->position());
  engine::Ref<engine::Transform> basket = transform();
  engine::Tween::PunchScale(transform(), {0.2f, 0, 0}, 0.4f, 3, 1).OnComplete([basket] {
    if (basket) basket->SetLocalScale({1, 1, 1});
  });
  if (GameManager* gm = GameManager::current.get()) {
    gm->AddItemToCheckOut(toyTransform->gameObject(), Stands::toys);
    gm->lastStandPurchased = Stands::toys;
  }
  EventManager* hub = EventManager::current.get();
  if (hub && hub->fruitInBasket.HasHandlers()) hub->fruitInBasket(kind);
}

}  // namespace Supermarket_Game
