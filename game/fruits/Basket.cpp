/*
 * Turns the hub's fruitPicked event into a flight to the basket's mouth and a verdict on landing.
 * PutFruit starts the tweens and advances the slot; Landed asks the picking controller about the
 * list, then either sends the fruit home or settles it in a slot and raises fruitInBasket.
 */
#include "game/fruits/Basket.hpp"

#include "engine/tween/Tween.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/fruits/Fruit.hpp"
#include "game/fruits/FruitPickingController.hpp"
#include "game/fruits/StandMotion.hpp"

namespace Supermarket_Game {

void Basket::OnEnable() {
  if (EventManager::current) EventManager::current->fruitPicked.Add<&Basket::PutFruit>(this);
}

void Basket::OnDisable() {
  if (EventManager::current) EventManager::current->fruitPicked.Remove<&Basket::PutFruit>(this);
}

void Basket::PutFruit(engine::Transform* fruit) {
  if (!fruit || !Entry) return;
  const engine::Vec3 entry = Entry->position();
  const bool above = fruit->position().y > entry.y;
  engine::Ref<Basket> self = this;
  engine::Ref<engine::Transform> sent = fruit;
  // The three moves share the same half second. From above, InBack lifts the fruit a little before
  // it drops; from below, OutBack carries it past the mouth and lets it fall back in. The scale
  // tween undoes the enlargement from picking up.
  engine::Tween::Sequence()
      .Append(engine::Tween::MoveY(fruit, entry.y, 0.5f).SetEase(above ? engine::Ease::InBack : engine::Ease::OutBack, 3.0f))
      .Join(engine::Tween::MoveX(fruit, entry.x, 0.5f))
      .Join(engine::Tween::Scale(fruit, 1.0f, 0.5f))
      .OnComplete([self, sent] {
        if (self && sent) self->Landed(sent.get());
      });
  // At once, for every fruit sent: a rejected fruit moves the slot on too.
  if (!placeholders.empty()) {
    // With three slots the index runs 1, 2, 0 and round again.
    ++currentPlaceHolder;
    if (currentPlaceHolder >= static_cast<std::int32_t>(placeholders.size())) currentPlaceHolder = 0;
  }
}

void Basket::Landed(engine::Transform* fruitTransform) {
  auto* fruit = fruitTransform->gameObject()->GetComponent<Fruit>();
  FruitPickingController* controller = FruitPickingController::current.get();
  if (!fruit || !controller) return;
  // A rejected fruit gets its hit area back only after returning home. An accepted one keeps it
  // off, so it cannot be picked a second time.
  if (!controller->CheckFruitInList(fruit->_fruitData)) {
    PlayClip(&AudioManager::wrong);
    engine::Ref<Fruit> back = fruit;
    engine::Tween::Move(fruitTransform, fruit->initPosition, 0.4f).OnComplete([back] {
      if (!back) return;
      back->SetSortingLayer("ContainerContent");
      back->SetHitArea(true);
    });
    return;
  }
  PlayClip(&AudioManager::correct);
  fruit->SetSortingLayer("ContainerContent");
  const auto slot = static_cast<std::size_t>(currentPlaceHolder);
  if (slot < placeholders.size() && placeholders[slot]) fruitTransform->SetPosition(placeholders[slot]->position());
  engine::Ref<engine::Transform> basket = transform();
  // The callback restores a scale of exactly 1, whatever a punch begun on a still stretched basket
  // would leave.
  engine::Tween::PunchScale(transform(), {0.2f, 0, 0}, 0.4f, 3, 1).OnComplete([basket] {
    if (basket) basket->SetLocalScale({1, 1, 1});
  });
  EventManager* hub = EventManager::current.get();
  if (hub && hub->fruitInBasket.HasHandlers()) hub->fruitInBasket(fruit->_fruitData);
}

}  // namespace Supermarket_Game
